#include "game/vehicles/wheel_controllers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/screen.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
void ApplyMotor(engine::WheelJoint2D* j, engine::JointMotor2D m) {
    if (!j) return;
    j->motor = m;
    j->useMotor = true;
}
void MotorOff(engine::WheelJoint2D* j) {
    if (j) j->useMotor = false;
}
}  // namespace

void WheelController::StepMotors(float factor, bool touching) {
    if (std::fabs(factor) > 0.1f && touching) {
        const float s = speedF * (factor > 0 ? -1.0f : 1.0f);
        if (TractionFront) {
            frontMotor = {s, torqueF};
            ApplyMotor(frontwheel.get(), frontMotor);
        }
        if (TractionBack) {
            backMotor = {s, torqueF};
            ApplyMotor(backwheel.get(), backMotor);
            ApplyMotor(backwheel2.get(), backMotor);
        }
        return;
    }
    const float s = backwheel ? backwheel->motor.motorSpeed : 0;
    if (std::fabs(s) > kRunDownAbove) {
        backMotor.motorSpeed = s + (0 - s) * kRunDownRate;
        for (auto* j : {backwheel.get(), backwheel2.get(), frontwheel.get()}) ApplyMotor(j, backMotor);
    } else {
        for (auto* j : {backwheel.get(), backwheel2.get(), frontwheel.get()}) MotorOff(j);
    }
}

void WheelController::Update() {
    StepMotors(UserInput::horizontalFactor, engine::Fingers::anyTouching());
    if (auto* in = engine::InputSystem::current()) {
        const float axis = in->axisRaw("Horizontal");
        if (axis != 0)
            if (auto* rb = gameObject().getComponent<engine::Rigidbody2D>()) rb->AddTorque(-carRotationSpeed * axis);
    }
}

engine::Rigidbody2D* WheelControllerByTorque::Body() const {
    return carBody ? carBody->getComponent<engine::Rigidbody2D>() : nullptr;
}

void WheelControllerByTorque::Start() {
    // One radius per wheel, whatever length the scene gave the list.
    wheelRadius.resize(wheels.size(), 1.0f);
    for (size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i])
            if (auto* c = wheels[i]->gameObject().getComponent<engine::CircleCollider2D>())
                wheelRadius[i] = c->radius > 0 ? c->radius : 1.0f;
}

float WheelControllerByTorque::GetInputDirection(bool autoMoveOn) const {
    auto* in = engine::InputSystem::current();
    if (!in || !in->pointerHeld()) return 0;
    if (autoMoveOn) return 1;
    if (!inputEnabled) return 0;
    return in->pointerPosition().x > engine::Screen::width() * 0.5f ? 1.0f : -1.0f;
}

void WheelControllerByTorque::UpdateVelocity() {
    const float d = GetInputDirection(autoMove);
    velocity = std::clamp(Acceleration * engine::Time::fixedDeltaTime() * 10 * d, -maxVelocity, maxVelocity);
    if ((d < 0 && motionSign > 0) || (d > 0 && motionSign < 0)) LockWheels();
}

void WheelControllerByTorque::LockWheels() {
    for (auto& w : wheels)
        if (w) w->setFreezeRotation(true);
    CarBrake = true;
}

void WheelControllerByTorque::UnlockWheels() {
    for (auto& w : wheels)
        if (w) w->setFreezeRotation(false);
}

float WheelControllerByTorque::GetSpeedKmh() {
    auto* rb = Body();
    const engine::Vec2 v = rb ? rb->velocity() : engine::Vec2{};
    speedKmh = std::sqrt(v.x * v.x + v.y * v.y) * 3.6f;
    engine::Log::info("CurrentSpeed: " + std::to_string(speedKmh) + " km/h");
    return speedKmh;
}

void WheelControllerByTorque::FixedUpdate() {
    auto* rb = Body();
    const float vx = rb ? rb->velocity().x : 0;
    motionSign = vx > 0.1f ? 1 : (vx < -0.1f ? -1 : 0);
    UpdateVelocity();
    GetSpeedKmh();
    if (UserControlled && GetSpeedKmh() < carMaxSpeed)
        for (size_t i = 0; i < wheels.size() && i < wheelRadius.size(); ++i)
            if (wheels[i]) wheels[i]->AddTorque(velocity / wheelRadius[i] * -2);
    if (CarBrake) LockWheels();
    if (speedKmh < 1) {
        CarBrake = false;
        UnlockWheels();
    }
}

namespace {
const engine::Registrar<WheelController> regW("WheelController", [](auto& t) {
    t.field("frontwheel", &WheelController::frontwheel)
        .field("backwheel", &WheelController::backwheel)
        .field("backwheel2", &WheelController::backwheel2)
        .field("speedF", &WheelController::speedF)
        .field("torqueF", &WheelController::torqueF)
        .field("TractionFront", &WheelController::TractionFront)
        .field("TractionBack", &WheelController::TractionBack)
        .field("carRotationSpeed", &WheelController::carRotationSpeed);
});
const engine::Registrar<WheelControllerByTorque> regT("WheelControllerByTorque", [](auto& t) {
    t.field("wheels", &WheelControllerByTorque::wheels)
        .field("wheelRadius", &WheelControllerByTorque::wheelRadius)
        .field("carBody", &WheelControllerByTorque::carBody)
        .field("UserControlled", &WheelControllerByTorque::UserControlled)
        .field("carMaxSpeed", &WheelControllerByTorque::carMaxSpeed)
        .field("maxVelocity", &WheelControllerByTorque::maxVelocity)
        .field("inputEnabled", &WheelControllerByTorque::inputEnabled)
        .field("Acceleration", &WheelControllerByTorque::Acceleration)
        .field("autoMove", &WheelControllerByTorque::autoMove);
    t.method("LockWheels", &WheelControllerByTorque::LockWheels).method("UnlockWheels", &WheelControllerByTorque::UnlockWheels);
});
}  // namespace

}  // namespace game
