/*
 * Drives a car by wheel torque from the held pointer and leans its body sprite on finger presses.
 * Each fixed step works out the throttle, sets the wheel locks, publishes the speed and then adds
 * torque if the car is user controlled and below MaxSpeed. Finger events work beside this: they
 * play a lean and, against a roll, start a routine that keeps relocking the wheels. Start must
 * measure the wheel radii before torque can flow. The static flags and readouts are shared between
 * cars, so one car's start or step changes what others see.
 */
#include "game/vehicles/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "game/vehicles/car_kit/kit_common.h"

namespace game {

bool CarController::CarHandbrake = false, CarController::CarMoveLeft = false,
     CarController::CarMoveRight = false, CarController::CarFlip = false, CarController::Reset = false;
float CarController::axisH = 0, CarController::axisV = 0, CarController::CurrentSpeed = 0;

// ---- BaseCarController ----

float BaseCarController::RightingTorque(float z, float mass, float dt) {
    // The tilt is brought to a signed angle so that the torque points the short way back. At 340
    // degrees z becomes -20; with mass 2 and dt 0.02 the result is -20 x 2 x 0.02 x -5 = 4,
    // counter-clockwise. A tilt of exactly 15 gives nothing.
    z = engine::wrap360(z);
    if (z > 180) z -= 360;  // (-180, 180]
    if (z > kTiltLimit || z < -kTiltLimit) return z * mass * dt * -kRightingGain;
    return 0;
}

void BaseCarController::Awake() {
    bodyRig = engine::Handle<engine::Rigidbody2D>(gameObject().getComponent<engine::Rigidbody2D>());
}

void BaseCarController::Update() {
    if (!bodyRig) return;
    // This runs per frame, not per physics step; the dt factor keeps the torque added over a
    // second from growing with the frame rate.
    if (const float t = RightingTorque(transform().angleZ(), carMass, engine::Time::deltaTime()); t != 0)
        bodyRig->AddTorque(t);
}

// ---- CarController ----

void CarController::Awake() {
    // The base finds bodyRig, which Start needs for the centre of mass.
    BaseCarController::Awake();
    WheelRadius.assign(Wheels.size(), 0);
}

void CarController::Start() {
    // These are class-wide, so a car starting later also releases a handbrake set for one already
    // running.
    CarMoveLeft = CarMoveRight = CarHandbrake = CarFlip = Reset = false;
    axisH = 0;
    if (bodyRig && CenterOfMass) {
        const engine::Vec3 p = CenterOfMass->transform().localPosition();
        bodyRig->setCenterOfMass({p.x, p.y});
    }
    // Sized again because Wheels may have changed since Awake. A wheel without a circle collider
    // keeps 0 and is passed over in FixedUpdate, which divides by the radius.
    WheelRadius.assign(Wheels.size(), 0);
    for (size_t i = 0; i < Wheels.size(); ++i)
        if (Wheels[i])
            if (auto* c = Wheels[i]->gameObject().getComponent<engine::CircleCollider2D>())
                WheelRadius[i] = c->radius;
    if (fingerDown) fingerDown->onFingerDown.add(this, &CarController::TiltOnFingerDown);
    if (fingerUp) fingerUp->onFingerUp.add(this, &CarController::ResetTilt);
    m_subscribed = true;
    UpdateThrottle();
}

void CarController::OnDestroy() {
    if (!m_subscribed) return;
    if (fingerDown) fingerDown->onFingerDown.remove(this, &CarController::TiltOnFingerDown);
    if (fingerUp) fingerUp->onFingerUp.remove(this, &CarController::ResetTilt);
    m_subscribed = false;
}

float CarController::GetVelocityX() const { return bodyRig ? bodyRig->velocity().x : 0; }

// The exact centre of the screen counts as left. With nothing held, a velocity of 4 gives -0.5,
// half drive against the roll; between -1 and 1 the result is 0, so the car does not rock around
// standstill.
float CarController::DriveDirection(bool held, float pointerX, float width, float vx) {
    if (held) return pointerX > width * 0.5f ? 1.0f : -1.0f;
    if (vx > 1) return -0.5f;
    if (vx < -1) return 0.5f;
    return 0;
}

// maxVelocity bounds the throttle, not the car's speed, and must not be negative, as std::clamp
// needs ordered limits. Acceleration 15, direction 1 and dt 0.02 give 3.
float CarController::Throttle(float acceleration, float direction, float dt, float maxVelocity) {
    return std::clamp(acceleration * direction * dt * 10, -maxVelocity, maxVelocity);
}

// Without an input system this counts as nothing held, so a rolling car is slowed.
float CarController::GetDriveDirection() const {
    const auto* in = engine::InputSystem::current();
    const bool held = in && in->pointerHeld();
    const float x = in ? in->pointerPosition().x : 0;
    return DriveDirection(held, x, static_cast<float>(engine::Screen::width()), GetVelocityX());
}

float CarController::GetAxisOrStatic(const std::string& axis) { return CarKit::Axis(axis, axisH, axisV); }

void CarController::UpdateThrottle() {
    throttle = Throttle(Acceleration, GetDriveDirection(), engine::Time::fixedDeltaTime(), MaxVelocity);
    const auto* in = engine::InputSystem::current();
    const float axis = in ? in->axis("Horizontal") : 0;
    // The flags follow the Horizontal axis, not the pointer that sets the throttle, and are not
    // both true at once.
    CarMoveLeft = axis < 0;
    CarMoveRight = !CarMoveLeft && axis > 0;
}

void CarController::ApplyHandbrake() {
    const auto* in = engine::InputSystem::current();
    const bool hold = CarHandbrake || (in && in->key(engine::Key::Space));
    // The lock is written in both directions each step, so wheels frozen by LockWheels come free
    // at the next fixed step unless the brake is held.
    for (auto& w : Wheels)
        if (w) w->setFreezeRotation(hold);
    // CarBrake is just set here; letting go of the brake does not clear it. TiltOnFingerDown and
    // the end of IE_LockWheels do.
    if (hold) CarBrake = true;
}

void CarController::UpdateSpeedReadout() {
    const engine::Vec2 v = bodyRig ? bodyRig->velocity() : engine::Vec2{};
    // The factor 3.6 turns units per second into km/h when a unit is a metre: a velocity of (3, 4)
    // has length 5 and reads 18. The static copy holds the car that stepped last.
    CurrentSpeed = CurrentSpeedInKmph = std::sqrt(v.x * v.x + v.y * v.y) * 3.6f;
}

void CarController::LockWheels() {
    for (auto& w : Wheels)
        if (w) w->setFreezeRotation(true);
    CarBrake = true;
}

void CarController::LiftBody() { transform().setPosition(transform().position() + engine::Vec3{0, 0.2f, 0}); }

void CarController::FixedUpdate() {
    UpdateThrottle();
    ApplyHandbrake();
    UpdateSpeedReadout();
    // Throttle, handbrake and readout are kept up to date even for a car that is not user
    // controlled.
    if (!UserControlled) return;
    if (!(MaxSpeed > std::fabs(GetVelocityX()))) return;
    // Dividing by the radius gives smaller wheels more torque. The minus sign makes a positive
    // throttle turn clockwise, which rolls right: throttle 3 on radius 0.5 gives -12.
    for (size_t i = 0; i < Wheels.size() && i < WheelRadius.size(); ++i)
        if (Wheels[i] && WheelRadius[i] > 0) Wheels[i]->AddTorque(throttle / WheelRadius[i] * -2);
}

engine::GameObject* CarController::Body() const {
    return transform().childCount() ? transform().child(0) : nullptr;
}

// Swings the body to the angle, holds it for backDelay if that is positive, and swings it back to
// 0. The sequence is kept in leanTween so that a later press or lift can kill it.
void CarController::Lean(float angle, float time, engine::Ease inEase, float backTime, engine::Ease backEase,
                         float backDelay) {
    engine::GameObject* body = Body();
    if (!body) return;
    using engine::tween::rotate;
    auto seq = engine::tween::sequence().target(*body);
    seq.append(
        rotate(*body, {0, 0, angle}, time, engine::RotateMode::Fast, engine::Space::Self).ease(inEase));
    if (backDelay > 0) seq.appendInterval(backDelay);
    seq.append(
        rotate(*body, {0, 0, 0}, backTime, engine::RotateMode::Fast, engine::Space::Self).ease(backEase));
    leanTween = seq;
}

void CarController::TiltOnFingerDown(const engine::FingerEvent& e) {
    // Fast leans scale with speed: at velocity -6 a right press has f = 0.6, so an angle of 5
    // becomes 3 degrees, reached in 0.12 s and undone in 0.24 s.
    const float f = std::fabs(GetVelocityX()) / 10;
    CarBrake = false;
    const float vx = GetVelocityX();
    const float half = static_cast<float>(engine::Screen::width()) * 0.5f;
    const auto lock = [this] {
        if (gameObject().activeInHierarchy()) StartRoutine("IE_LockWheels", IE_LockWheels());
    };
    using E = engine::Ease;
    if (e.position.x > half) {
        // Between -3 and -1 the wheels lock without a lean. Exactly -3 matches neither comparison
        // and gets the ordinary lean below.
        if (vx > -3 && vx < -1) {
            lock();
        } else if (vx < -3) {
            lock();
            leanTween.kill();
            Lean(qianqingAngle * f, f * 0.2f, E::OutSine, f * 0.4f, E::InQuint, 0);
        } else {
            Lean(qianqingAngle, 0.3f, E::InQuint, 0.3f, E::OutQuad, 0.25f);
        }
    } else if (e.position.x < half) {
        if (vx > 1 && vx < 3) {
            lock();
        } else if (vx > 3) {
            lock();
            leanTween.kill();
            Lean(-houqingAngle * f, f * 0.2f, E::OutSine, f * 0.2f, E::InQuint, 0);
        } else {
            Lean(-houqingAngle, 0.2f, E::InOutSine, 0.2f, E::InQuint, 0);
        }
    }
}

void CarController::ResetTilt(const engine::FingerEvent&) {
    // Killing the lean may leave the body at an angle between, so a new tween brings it level;
    // without the kill both would turn the same body.
    leanTween.kill();
    engine::GameObject* body = Body();
    if (!body) return;
    auto seq = engine::tween::sequence().target(*body);
    seq.append(engine::tween::rotate(*body, {0, 0, 0}, 0.2f, engine::RotateMode::Fast, engine::Space::Self));
    leanTween = seq;
}

engine::Routine CarController::IE_LockWheels() {
    // The lock is renewed each frame because ApplyHandbrake undoes it at every fixed step. Sixty
    // frames last one second at 60 frames per second, and less at higher rates.
    for (int i = 0; i < kLockFrames; ++i) {
        LockWheels();
        co_await engine::NextFrame{};
    }
    CarBrake = false;
}

namespace {
const engine::Registrar<CarController> reg("CarController", [](auto& t) {
    t.field("carMass", &CarController::carMass)
        .field("CenterOfMass", &CarController::CenterOfMass)
        .field("UserControlled", &CarController::UserControlled)
        .field("MaxSpeed", &CarController::MaxSpeed)
        .field("MaxVelocity", &CarController::MaxVelocity)
        .field("Acceleration", &CarController::Acceleration)
        .field("Wheels", &CarController::Wheels)
        .field("qianqingAngle", &CarController::qianqingAngle)
        .field("houqingAngle", &CarController::houqingAngle)
        .field("fingerDown", &CarController::fingerDown)
        .field("fingerUp", &CarController::fingerUp);
    // CenterOfMass is listed as required, though Start also copes with an empty handle by leaving
    // the body's own centre of mass.
    t.required("CenterOfMass");
    t.method("LiftBody", &CarController::LiftBody).method("LockWheels", &CarController::LockWheels);
});
}  // namespace

}  // namespace game
