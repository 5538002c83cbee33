/*
 * Drives the 2D car from a held pointer, with a brake that latches until the car stands. In
 * FixedUpdate, CalculateVelocity and GetUserInput may set CarBrake, GetCurrentspeed refreshes the
 * speed, torque is applied, and the end of the step either keeps the wheels locked or frees them.
 * That order lets a brake request and the speed that ends it be judged in the same step. Velocity
 * is class-wide here, along with the flags that the panel and the engine sound use.
 */
#include "game/vehicles/car_kit/move2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/screen.h"
#include "game/vehicles/car_kit/gui.h"
#include "game/vehicles/car_kit/kit_common.h"

namespace game {

int Move2D::CurrentSpeed = 0;
bool Move2D::CarMoveLeft = false, Move2D::CarMoveRight = false, Move2D::CarHandbrake = false,
     Move2D::CarFlip = false, Move2D::Reset = false;
float Move2D::axisH = 0, Move2D::axisV = 0, Move2D::Velocity = 0;

void Move2D::Awake() {
    CarKit::Replace(CarBody, "Body2D");
    CarKit::Replace(CenterOfMass, "CoM2D");
    CarKit::Replace(Smoke, "Smoke");
    CarKit::Replace(Ensemble, "Ensemble2D");
    if (Smoke)
        SmokeEmmiter = engine::Handle<engine::ParticleSystem>(Smoke->getComponent<engine::ParticleSystem>());
    // Start and FixedUpdate index this by wheel number, so its size has to match Wheels before
    // either runs.
    WheelRadius.assign(Wheels.size(), 0);
}

void Move2D::Start() {
    // These are static and survive a scene reload, so each start clears what the previous run left
    // behind.
    CarMoveLeft = CarMoveRight = CarHandbrake = CarFlip = Reset = false;
    axisH = 0;
    if (auto* rb = BodyRig(); rb && CenterOfMass) {
        const engine::Vec3 p = CenterOfMass->transform().localPosition();
        // The 2D body takes a flat point, so the marker's z is dropped.
        rb->setCenterOfMass({p.x, p.y});
    }
    // Wheels without a circle collider stay at radius 0 and get no torque.
    for (size_t i = 0; i < Wheels.size(); ++i)
        if (Wheels[i])
            if (auto* c = Wheels[i]->getComponent<engine::CircleCollider2D>()) WheelRadius[i] = c->radius;
    CalculateVelocity();
}

engine::Rigidbody2D* Move2D::BodyRig() const {
    return CarBody ? CarBody->getComponent<engine::Rigidbody2D>() : nullptr;
}

engine::Rigidbody2D* Move2D::WheelRig(size_t i) const {
    return i < Wheels.size() && Wheels[i] ? Wheels[i]->getComponent<engine::Rigidbody2D>() : nullptr;
}

float Move2D::InputGetAxis(const std::string& axis) { return CarKit::Axis(axis, axisH, axisV); }

float Move2D::InputGetMouseBtnPress() {
    const auto* in = engine::InputSystem::current();
    if (!in || !in->pointerHeld()) return 0;
    // On a screen 800 wide the middle is 400: x = 401 gives 1, while x = 400 gives -1.
    return in->pointerPosition().x > engine::Screen::width() * 0.5f ? 1.0f : -1.0f;
}

void Move2D::CalculateVelocity() {
    const float dt = engine::Time::fixedDeltaTime();
    const float press = InputGetMouseBtnPress();
    // In touch mode the panel owns the direction flags, so they are left alone here, and neither
    // ArriveSpeed nor the reversing brake applies.
    if (Gui2D::TouchButtonsEnabledGlobal) {
        CurrentVelocity = Acceleration * press * dt * 10;
        Velocity = std::clamp(CurrentVelocity, -static_cast<float>(MaxSpeed), static_cast<float>(MaxSpeed));
        return;
    }
    // ArriveSpeed drives the car without any input until ArriveEnd zeroes it. With press 1,
    // ArriveSpeed 2, the default acceleration and a step of 0.02 s the result is 15 * 3 * 0.02 *
    // 10 = 9.
    const float drive = press + static_cast<float>(ArriveSpeed);
    CurrentVelocity = Acceleration * drive * dt * 10;
    Velocity = std::clamp(CurrentVelocity, -static_cast<float>(MaxSpeed), static_cast<float>(MaxSpeed));
    // The axis affects the direction flags and the reversing brake; the drive value above comes
    // from the pointer and ArriveSpeed.
    const float axis = InputGetAxis("Horizontal");
    const float vx = BodyRig() ? BodyRig()->velocity().x : 0;
    // Left is tested first, so it wins when axis and pointer disagree.
    if (axis < 0 || press < 0) {
        CarMoveLeft = true;
        CarMoveRight = false;
        if (vx > 0) handbrake();  // reversing: the wheels hold until the car stands
    } else if (axis > 0 || press > 0) {
        CarMoveRight = true;
        CarMoveLeft = false;
        // The mirror case: asking for right while still rolling left locks the wheels as well.
        if (vx < 0) handbrake();
    } else {
        CarMoveLeft = CarMoveRight = false;
    }
}

void Move2D::handbrake() {
    for (size_t i = 0; i < Wheels.size(); ++i)
        if (auto* w = WheelRig(i)) w->setFreezeRotation(true);
    // Remembers the lock, so it holds after the key or button is released; FixedUpdate clears it.
    CarBrake = true;
}

void Move2D::FreeWheels() {
    for (size_t i = 0; i < Wheels.size(); ++i)
        if (auto* w = WheelRig(i)) w->setFreezeRotation(false);
}

void Move2D::GetUserInput() {
    const auto* in = engine::InputSystem::current();
    // There is no release here, unlike in Move. Letting go leaves CarBrake set until the speed
    // reads 0.
    if (CarHandbrake || (in && in->key(engine::Key::Space))) handbrake();
    if (in && in->key(engine::Key::R)) CarKit::ReloadScene();
    if (CarFlip || (in && in->key(engine::Key::Z))) FlipCar();
}

void Move2D::FlipCar() {
    if (Ensemble) {
        // Keep the heading, stand up to world up: in the plane that is no tilt at all.
        const engine::Vec3 e = Ensemble->transform().eulerAngles();
        // Zeroing z alone removes the tilt, since rotation in the 2D plane is about that axis.
        Ensemble->transform().setEulerAngles({e.x, e.y, 0});
    }
    if (Car) Car->transform().setPosition(Car->transform().position() + engine::Vec3{0, 0.2f, 0});
}

void Move2D::GetCurrentspeed() {
    const engine::Vec2 v = BodyRig() ? BodyRig()->velocity() : engine::Vec2{};
    // Truncation matters to the brake: anything below 1 km/h, about 0.28 m/s, reads as 0 and
    // counts as standing.
    CurrentSpeed = CurrentSpeedInKmph = static_cast<int>(std::sqrt(v.x * v.x + v.y * v.y) * 3.6f);
}

void Move2D::FixedUpdate() {
    CalculateVelocity();
    GetUserInput();
    GetCurrentspeed();
    // The factor is -2, so positive drive gives negative torque, which is clockwise in 2D. A
    // Velocity of 3 on a radius of 0.5 gives 3 / 0.5 * -2 = -12.
    if (UserControlled)
        for (size_t i = 0; i < Wheels.size(); ++i)
            if (auto* w = WheelRig(i); w && WheelRadius[i] > 0) w->AddTorque(Velocity / WheelRadius[i] * -2);
    if (CarBrake) {
        // The speed was refreshed earlier in this step, so the wheels come free in the first step
        // that reads 0.
        if (CurrentSpeed == 0) {
            CarBrake = false;
            FreeWheels();
        } else {
            // The lock is applied again on each step while the car still rolls.
            handbrake();
        }
    }
}

void Move2D::Update() {
    if (auto* s = SmokeEmmiter.get()) {
        s->forceOverLifetimeEnabled = true;
        // Scales with the drive value, not the real speed, so the smoke reacts to input even while
        // the wheels are locked.
        s->forceOverLifetime.y = Velocity * 20;
    }
}

namespace {
const engine::Registrar<Move2D> reg("Move2D", [](auto& t) {
    t.field("Car", &Move2D::Car)
        .field("CarBody", &Move2D::CarBody)
        .field("CenterOfMass", &Move2D::CenterOfMass)
        .field("Smoke", &Move2D::Smoke)
        .field("Ensemble", &Move2D::Ensemble)
        .field("UserControlled", &Move2D::UserControlled)
        .field("MaxSpeed", &Move2D::MaxSpeed)
        .field("Acceleration", &Move2D::Acceleration)
        .field("Wheels", &Move2D::Wheels)
        .field("WheelTorqueAmount", &Move2D::WheelTorqueAmount)
        .field("ArriveSpeed", &Move2D::ArriveSpeed);
    t.method("ArriveEnd", &Move2D::ArriveEnd).method("FlipCar", &Move2D::FlipCar);
});
}  // namespace

}  // namespace game
