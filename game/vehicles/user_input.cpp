/*
 * Turns finger events into the shared steering factor. A finger going down picks the side by
 * setting the sign of accelerationInterval and marks the hold, a finger going up clears the hold,
 * and FixedUpdate alone moves the factor step by step. Start, OnDestroy and switching touch off
 * set it straight to 0.
 */
#include "game/vehicles/user_input.h"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_event_system.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/vehicle_hooks.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

float UserInput::horizontalFactor = 0;

namespace {
// Runs during static initialisation and gives the hook a way to read the factor without including
// this class.
const bool kHooksInstalled = [] {
    VehicleHooks::setSteerFactor([] { return UserInput::horizontalFactor; });
    return true;
}();
}  // namespace

float UserInput::StepFactor(float factor, float interval, float recession, bool ramp) {
    if (ramp) {
        // No snap while held: a ramp step below 0.1 would otherwise pin a held finger at 0.
        return std::clamp(factor + interval, -1.0f, 1.0f);
    }
    // With a recession of 0.1 a full factor goes 1, 0.9, 0.81 and so on, and the 22nd step falls
    // below 0.1 and snaps to 0. Without the snap it would only creep towards 0.
    factor = factor + (0 - factor) * std::clamp(recession, 0.0f, 1.0f);
    if (std::fabs(factor) < 0.1f) factor = 0;
    return factor;
}

void UserInput::Awake() {
    auto& o = gameObject();
    tapRecognizer = engine::Handle<engine::TapRecognizer>(o.getComponent<engine::TapRecognizer>());
    dragRecognizer = engine::Handle<engine::DragRecognizer>(o.getComponent<engine::DragRecognizer>());
    fingerDown = engine::Handle<engine::FingerDownDetector>(o.getComponent<engine::FingerDownDetector>());
    fingerUp = engine::Handle<engine::FingerUpDetector>(o.getComponent<engine::FingerUpDetector>());
}

void UserInput::Start() {
    // A finger held through a scene change must not drive the next scene's vehicle.
    horizontalFactor = 0;
    // Keeps a second Start from adding the handlers twice.
    if (m_subscribed) return;
    if (fingerDown) fingerDown->onFingerDown.add(this, &UserInput::SteerToward);
    if (fingerUp) fingerUp->onFingerUp.add(this, &UserInput::ReleaseSteer);
    m_subscribed = true;
}

void UserInput::OnDestroy() {
    horizontalFactor = 0;
    if (fingerDown) fingerDown->onFingerDown.remove(this, &UserInput::SteerToward);
    if (fingerUp) fingerUp->onFingerUp.remove(this, &UserInput::ReleaseSteer);
    m_subscribed = false;
}

void UserInput::SteerToward(const engine::FingerEvent& e) {
    if (e.picked && ignoreInteract) return;
    if (!getHorizontalInput) return;
    if (!engine::Fingers::anyTouching()) return;
    isHolding = true;
    // Steering follows the first finger, whichever finger raised the event.
    auto pos = engine::Fingers::position(0);
    const float x = pos ? pos->x : e.position.x;
    // The sign left by the previous press is dropped, so only the size carries over.
    const float mag = std::fabs(accelerationInterval);
    if (target) {
        const float tx = VehicleCommon::ScreenX(target->transform().position());
        accelerationInterval = x > tx ? mag : -mag;
    } else {
        // A finger exactly on the middle matches neither branch and keeps the previous side.
        const float half = engine::Screen::width() * 0.5f;
        if (x > half)
            accelerationInterval = mag;
        else if (x < half)
            accelerationInterval = -mag;
    }
}

void UserInput::ReleaseSteer(const engine::FingerEvent&) { isHolding = false; }

// isHolding is left alone, so a finger still held when touch comes back goes on steering.
void UserInput::SetTouchEnabled(bool on) {
    if (!on) horizontalFactor = 0;
    canTouch = on;
}

void UserInput::SetTouchEnabledLater(bool on, float delay) {
    if (!App::Exists()) return;
    // The handle lets the delayed call find out that this component is gone.
    engine::Handle<UserInput> self(this);
    App::Tool().DelayCall(*this, delay, [self, on] {
        if (self) self->SetTouchEnabled(on);
    });
}

void UserInput::FixedUpdate() {
    const bool overWidget = engine::UI::isFingerOverWidget(0);
    // A held finger over a widget, or with touch off, makes the factor decay rather than freeze.
    const bool ramp = isHolding && !overWidget && canTouch;
    horizontalFactor = StepFactor(horizontalFactor, accelerationInterval, recessionRate, ramp);
}

namespace {
const engine::Registrar<UserInput> reg("UserInput", [](auto& t) {
    t.field("target", &UserInput::target)
        .field("accelerationInterval", &UserInput::accelerationInterval)
        .field("recessionRate", &UserInput::recessionRate)
        .field("getHorizontalInput", &UserInput::getHorizontalInput)
        .field("canTouch", &UserInput::canTouch)
        .field("ignoreInteract", &UserInput::ignoreInteract);
    t.method("CancelSteer", &UserInput::CancelSteer);
});
}  // namespace

}  // namespace game
