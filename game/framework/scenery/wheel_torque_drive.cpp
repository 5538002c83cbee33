/*
 * Turns the held pointer into wheel torque once per fixed step. FixedUpdate reads the body's
 * horizontal direction into motionSign, then UpdateVelocity computes the signed drive value and
 * locks the wheels when it opposes that direction, so the sign must be fresh. Torque follows,
 * scaled by the radii gathered in Start, and the speed test at the end decides whether a lock
 * holds.
 */
#include "game/framework/scenery/wheel_torque_drive.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/screen.h"

namespace game {

engine::Rigidbody2D* WheelTorqueDrive::Body() const {
    return carBody ? carBody->getComponent<engine::Rigidbody2D>() : nullptr;
}

void WheelTorqueDrive::Start() {
    // One radius per wheel, whatever length the scene gave the list.
    wheelRadius.resize(wheels.size(), 1.0f);
    // A wheel without a circle collider keeps the radius already in the list, or 1 if resize has
    // just added it.
    for (size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i])
            if (auto* c = wheels[i]->gameObject().getComponent<engine::CircleCollider2D>())
                wheelRadius[i] = c->radius > 0 ? c->radius : 1.0f;
}

float WheelTorqueDrive::GetInputDirection(bool autoMoveOn) const {
    auto* in = engine::InputSystem::current();
    if (!in || !in->pointerHeld()) return 0;
    // Tested before inputEnabled, so auto-move ignores that switch, but it still needs the held
    // pointer checked above.
    if (autoMoveOn) return 1;
    if (!inputEnabled) return 0;
    // The exact middle counts as left: at width 1000, x = 500 gives -1.
    return in->pointerPosition().x > engine::Screen::width() * 0.5f ? 1.0f : -1.0f;
}

void WheelTorqueDrive::UpdateVelocity() {
    const float d = GetInputDirection(autoMove);
    // Computed afresh each step, not accumulated: Acceleration 15 with a 0.02 s step and d = 1
    // gives 15 * 0.02 * 10 = 3.
    velocity = std::clamp(Acceleration * engine::Time::fixedDeltaTime() * 10 * d, -maxVelocity, maxVelocity);
    if ((d < 0 && motionSign > 0) || (d > 0 && motionSign < 0)) LockWheels();
}

void WheelTorqueDrive::LockWheels() {
    for (auto& w : wheels)
        if (w) w->setFreezeRotation(true);
    CarBrake = true;
}

// Leaves CarBrake set, so at 1 km/h or more the next active step locks the wheels again.
void WheelTorqueDrive::UnlockWheels() {
    for (auto& w : wheels)
        if (w) w->setFreezeRotation(false);
}

float WheelTorqueDrive::GetSpeedKmh() {
    auto* rb = Body();
    speedKmh = rb ? rb->velocity().length() * 3.6f : 0.f;
    engine::Log::info("CurrentSpeed: " + std::to_string(speedKmh) + " km/h");
    return speedKmh;
}

void WheelTorqueDrive::FixedUpdate() {
    if (!Active()) return;
    auto* rb = Body();
    if (!rb) return;
    const float vx = rb->velocity().x;
    motionSign = vx > 0.1f ? 1 : (vx < -0.1f ? -1 : 0);
    UpdateVelocity();
    GetSpeedKmh();
    if (UserControlled && GetSpeedKmh() < carMaxSpeed)
        for (size_t i = 0; i < wheels.size() && i < wheelRadius.size(); ++i)
            if (wheels[i]) wheels[i]->AddTorque(velocity / wheelRadius[i] * kTorquePerVelocity);
    if (CarBrake) LockWheels();
    // Comes after the lock, so a brake set in this same step is undone when the car is nearly
    // still and it can set off the other way.
    if (speedKmh < 1) {
        CarBrake = false;
        UnlockWheels();
    }
}

namespace {
const engine::Registrar<WheelTorqueDrive> reg("WheelTorqueDrive", [](auto& t) {
    t.field("wheels", &WheelTorqueDrive::wheels)
        .field("wheelRadius", &WheelTorqueDrive::wheelRadius)
        .field("carBody", &WheelTorqueDrive::carBody)
        .field("UserControlled", &WheelTorqueDrive::UserControlled)
        .field("carMaxSpeed", &WheelTorqueDrive::carMaxSpeed)
        .field("maxVelocity", &WheelTorqueDrive::maxVelocity)
        .field("CarBrake", &WheelTorqueDrive::CarBrake)
        .field("inputEnabled", &WheelTorqueDrive::inputEnabled)
        .field("Acceleration", &WheelTorqueDrive::Acceleration)
        .field("autoMove", &WheelTorqueDrive::autoMove);
    t.method("LockWheels", &WheelTorqueDrive::LockWheels)
        .method("UnlockWheels", &WheelTorqueDrive::UnlockWheels);
});
}  // namespace

}  // namespace game
