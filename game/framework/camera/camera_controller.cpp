/*
 * Follows a target in the fixed step, easing the camera towards a point ahead of it and widening
 * the field of view with the target's speed. Start must succeed first: it finds the camera, checks
 * the target and records the offsets that FixedUpdate builds on. Shake and the view methods only
 * store values, which the next fixed step picks up.
 */
#include "game/framework/camera/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "game/framework/seams/vehicle_hooks.h"

namespace game {

// Reports the first problem found and disables the component. What the target must have depends on
// zoomByRig, because SpeedFactor reads either the body's velocity or the vehicle's drive factor.
bool CameraController::CheckTarget() {
    std::string problem;
    if (!_target)
        problem = "has no target";
    else if (zoomByRig && !_target->getComponent<engine::Rigidbody2D>())
        problem = "target has no Rigidbody2D";
    else if (!zoomByRig && !VehicleHooks::driveFactor(*_target))
        problem = "target has no tracked-vehicle controller";
    if (problem.empty()) return true;
    engine::Log::error("CameraController on '" + gameObject().name() + "': " + problem + "; disabled");
    setEnabled(false);
    return false;
}

void CameraController::Start() {
    viewCamera = getComponent<engine::Camera>();
    if (!viewCamera) {
        engine::Log::error("CameraController on '" + gameObject().name() + "': no camera; disabled");
        setEnabled(false);
        return;
    }
    if (!CheckTarget()) return;
    m_IsFollowing = true;
    currentZoom = MinimumZoom;
    lastTargetPosition = _target->transform().position();
    // The starting depth gap is kept for good: a camera at z -10 and a target at z 0 give -10.
    zDistance = transform().position().z - lastTargetPosition.z;
    transform().setParent(nullptr, true);
    UpdateZoom();
}

float CameraController::SpeedFactor() const {
    if (!_target) return 0;
    if (zoomByRig) {
        auto* rb = _target->getComponent<engine::Rigidbody2D>();
        return rb ? std::fabs(rb->velocity().x) / kReferenceSpeed : 0.0f;
    }
    return std::fabs(VehicleHooks::driveFactor(*_target).value_or(0.0f));
}

void CameraController::UpdateZoom() {
    // With zooms 5 and 9, a factor of 0.5 aims at 7. The factor is not capped here, so one above 1
    // aims past MaximumZoom.
    const float wanted = MinimumZoom + SpeedFactor() * (MaximumZoom - MinimumZoom);
    float velocity = 0;  // not carried between steps
    currentZoom = engine::smoothDamp(currentZoom, wanted, velocity, ZoomSpeed, engine::Time::deltaTime());
    if (viewCamera) viewCamera->fieldOfView = currentZoom + kFieldOfViewBase;
}

void CameraController::FixedUpdate() {
    if (!m_IsFollowing) return;
    if (!_target || !viewCamera) {
        CheckTarget();
        return;
    }
    const float dt = engine::Time::deltaTime();
    UpdateZoom();
    const engine::Vec3 targetPos = _target->transform().position();
    const float dx = targetPos.x - lastTargetPosition.x;
    // dx is the distance moved in one fixed step, not a speed. Above the threshold the look-ahead
    // jumps to its full length; below it, it slides back to zero.
    if (std::fabs(dx) > lookAheadThreshold)
        lookAheadOffset = {HorizontalLookDistance * engine::sign(dx), 0, 0};
    else
        lookAheadOffset = engine::moveTowards(lookAheadOffset, engine::Vec3{}, lookAheadReturnSpeed * dt);
    const engine::Vec3 aim =
        targetPos + lookAheadOffset + engine::Vec3{0, 0, zDistance} + verticalOffset + CameraOffset;
    engine::Vec3 p = engine::smoothDamp(transform().position(), aim, followVelocity, smoothTime, dt);
    // The shake is added after the smoothing but before the clamp, so it cannot push a perspective
    // camera over its limits.
    if (shakeIntensity > 0) {
        p = p + engine::Random::insideUnitSphere() * (shakeAmplitude * shakeIntensity);
        shakeIntensity -= shakeDecay * dt;
    }
    // clampSize holds the least x and y in x and y, and the greatest in z and w.
    if (!viewCamera->orthographic) {
        if (p.x < clampSize.x)
            p.x = clampSize.x;
        else if (p.x > clampSize.z)
            p.x = clampSize.z;
        if (p.y < clampSize.y)
            p.y = clampSize.y;
        else if (p.y > clampSize.w)
            p.y = clampSize.w;
    }
    transform().setPosition(p);
    lastTargetPosition = targetPos;
}

// Takes amplitude, intensity and decay per second, replacing a shake still running. With {0.5, 2,
// 4} the offset starts at up to 1 unit and dies out after half a second.
void CameraController::Shake(engine::Vec3 v) {
    shakeAmplitude = v.x;
    shakeIntensity = v.y;
    shakeDecay = v.z;
}

// Sets the offset instead of adding to it, so repeated calls do not stack.
void CameraController::RaiseView() { verticalOffset = {0, verticalOffsetStep, 0}; }
void CameraController::LowerView() { verticalOffset = {0, -verticalOffsetStep, 0}; }
void CameraController::ResetView() { verticalOffset = {}; }

namespace {
const engine::Registrar<CameraController> reg("CameraController", [](auto& t) {
    t.field("clampSize", &CameraController::clampSize)
        .field("HorizontalLookDistance", &CameraController::HorizontalLookDistance)
        .field("CameraOffset", &CameraController::CameraOffset)
        .field("MinimumZoom", &CameraController::MinimumZoom)
        .field("MaximumZoom", &CameraController::MaximumZoom)
        .field("ZoomSpeed", &CameraController::ZoomSpeed)
        .field("_target", &CameraController::_target)
        .field("zoomByRig", &CameraController::zoomByRig);
    t.method("RaiseView", &CameraController::RaiseView);
    t.method("LowerView", &CameraController::LowerView);
    t.method("ResetView", &CameraController::ResetView);
});
}

}  // namespace game
