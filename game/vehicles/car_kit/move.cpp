/*
 * Turns input into wheel torque, one physics step at a time. CalculateVelocity derives the drive
 * value and direction flags, GetUserInput handles the wheel lock, reload and flip, and
 * GetCurrentspeed publishes the speed for the panel; FixedUpdate runs them in that order and then
 * applies the torque. Awake has to resolve the objects and size WheelRadius before Start fills it.
 * Update passes the drive value on to the smoke.
 */
#include "game/vehicles/car_kit/move.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "engine/physics/pick_volumes.h"
#include "game/vehicles/car_kit/gui.h"
#include "game/vehicles/car_kit/kit_common.h"

namespace game {

int Move::CurrentSpeed = 0;
bool Move::CarMoveLeft = false, Move::CarMoveRight = false, Move::CarHandbrake = false, Move::CarFlip = false,
     Move::Reset = false;
float Move::axisH = 0, Move::axisV = 0;

void Move::Awake() {
    CarKit::Replace(CarBody, "Body");
    CarKit::Replace(CenterOfMass, "CoM");
    CarKit::Replace(Smoke, "Smoke");
    CarKit::Replace(Ensemble, "Ensemble");
    if (Smoke)
        SmokeEmmiter = engine::Handle<engine::ParticleSystem>(Smoke->getComponent<engine::ParticleSystem>());
    // One entry per wheel, zero until a collider is found. FixedUpdate indexes this by wheel
    // number, so Wheels must not grow afterwards without resizing it.
    WheelRadius.assign(Wheels.size(), 0);
}

void Move::Start() {
    // Static values outlive the scene, so a reload would otherwise begin with the last run's held
    // buttons.
    CarMoveLeft = CarMoveRight = CarHandbrake = CarFlip = Reset = false;
    axisH = 0;
    if (auto* rb = BodyRig(); rb && CenterOfMass)
        rb->setCenterOfMass(CenterOfMass->transform().localPosition());
    // A wheel without a sphere collider keeps radius 0 and is skipped when torque is applied,
    // which also prevents a division by zero.
    for (size_t i = 0; i < Wheels.size(); ++i)
        if (Wheels[i])
            if (auto* c = Wheels[i]->getComponent<engine::SphereCollider>()) WheelRadius[i] = c->radius;
    CalculateVelocity();
}

engine::Rigidbody* Move::BodyRig() const {
    return CarBody ? CarBody->getComponent<engine::Rigidbody>() : nullptr;
}

engine::Rigidbody* Move::WheelRig(size_t i) const {
    return i < Wheels.size() && Wheels[i] ? Wheels[i]->getComponent<engine::Rigidbody>() : nullptr;
}

float Move::InputGetAxis(const std::string& axis) { return CarKit::Axis(axis, axisH, axisV); }

void Move::CalculateVelocity() {
    const float dt = engine::Time::fixedDeltaTime();
    const auto clampSpeed = [this](float v) {
        return std::clamp(v, -static_cast<float>(MaxSpeed), static_cast<float>(MaxSpeed));
    };
    if (Gui::TouchButtonsEnabledGlobal) {
        // With the defaults, full axis and a step of 0.02 s this is 15 * 1 * 0.02 * 10 = 3.
        // InputGetAxis still prefers the keyboard and falls back to axisH from the buttons.
        CurrentVelocity = Acceleration * InputGetAxis("Horizontal") * dt * 10;
        Velocity = clampSpeed(CurrentVelocity);
        return;  // the panel sets the direction flags
    }
    const auto* in = engine::InputSystem::current();
    const float axis = in ? in->axis("Horizontal") : 0;
    CurrentVelocity = Acceleration * axis * dt * 10;
    Velocity = clampSpeed(CurrentVelocity);
    // Strict comparisons, so an axis of exactly 0 clears both flags and the engine sound falls
    // back.
    CarMoveLeft = axis < 0;
    CarMoveRight = axis > 0;
}

void Move::GetUserInput() {
    const auto* in = engine::InputSystem::current();
    const bool hold = CarHandbrake || (in && in->key(engine::Key::Space));
    if (!hold) CarHandbrake = false;
    // Written on every step with the current hold state, so letting go of the key or button frees
    // the wheels again without a separate release.
    for (size_t i = 0; i < Wheels.size(); ++i)
        if (auto* w = WheelRig(i)) w->freezeRotation = hold;
    if (in && in->key(engine::Key::R)) CarKit::ReloadScene();
    // Tested as a held state: the flip repeats on each physics step while the key or button is
    // down.
    if (CarFlip || (in && in->key(engine::Key::Z))) FlipCar();
}

void Move::FlipCar() {
    if (Ensemble) {
        // The forward direction is kept and up is set to world up, which takes out the roll
        // without turning the car round.
        const engine::Vec3 forward = Ensemble->transform().rotation() * engine::Vec3{0, 0, 1};
        Ensemble->transform().setRotation(engine::Quat::lookRotation(forward, {0, 1, 0}));
    }
    // Raised by 0.2 so that the righted car has some clearance from the ground.
    if (Car) Car->transform().setPosition(Car->transform().position() + engine::Vec3{0, 0.2f, 0});
}

void Move::GetCurrentspeed() {
    const engine::Vec3 v = BodyRig() ? BodyRig()->velocity : engine::Vec3{};
    // 3.6 converts m/s to km/h and the cast drops the fraction: 2.7 m/s is 9.72 and shows as 9.
    CurrentSpeed = CurrentSpeedInKmph = static_cast<int>(v.length() * 3.6f);
}

void Move::FixedUpdate() {
    CalculateVelocity();
    GetUserInput();
    GetCurrentspeed();
    // Switching user control off stops only the torque; braking, reload, flip and the speed
    // readout above go on.
    if (!UserControlled) return;
    // Dividing by the radius gives small wheels more torque. A Velocity of 3 on a radius of 0.5
    // gives 3 / 0.5 * 10 = 60 about the negative z axis, and a negative Velocity turns the other
    // way.
    for (size_t i = 0; i < Wheels.size(); ++i)
        if (auto* w = WheelRig(i); w && WheelRadius[i] > 0)
            w->AddTorque(engine::Vec3{0, 0, -1} * (Velocity / WheelRadius[i] * 10));
}

void Move::Update() {
    if (auto* s = SmokeEmmiter.get()) {
        s->forceOverLifetimeEnabled = true;
        // The force follows the sign of the drive value, so it points down when driving backwards:
        // 3 gives 60 and -3 gives -60.
        s->forceOverLifetime.y = Velocity * 20;
    }
}

namespace {
const engine::Registrar<Move> reg("Move", [](auto& t) {
    t.field("Car", &Move::Car)
        .field("CarBody", &Move::CarBody)
        .field("CenterOfMass", &Move::CenterOfMass)
        .field("Smoke", &Move::Smoke)
        .field("Ensemble", &Move::Ensemble)
        .field("UserControlled", &Move::UserControlled)
        .field("MaxSpeed", &Move::MaxSpeed)
        .field("Acceleration", &Move::Acceleration)
        .field("Wheels", &Move::Wheels)
        .field("WheelTorqueAmount", &Move::WheelTorqueAmount);
    t.method("FlipCar", &Move::FlipCar);
});
}  // namespace

}  // namespace game
