#include "game/framework/devtools/torque_test.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/screen.h"
#include "game/framework/devtools/dev_mode.h"

namespace game {

engine::Rigidbody2D* TorqueTest::body() const {
    engine::GameObject* car = carBody.get();
    return car ? car->getComponent<engine::Rigidbody2D>() : nullptr;
}

void TorqueTest::Start() {
    wheelRadius.clear();
    for (const auto& w : wheels) {
        auto* c = w ? w->getComponent<engine::CircleCollider2D>() : nullptr;
        wheelRadius.push_back(c ? c->radius : 0.f);
    }
}

int TorqueTest::GetInputDirection(bool automatic) const {
    engine::InputSystem* in = engine::InputSystem::current();
    if (!in || !in->pointerHeld()) return 0;
    if (automatic) return 1;
    return in->pointerPosition().x > static_cast<float>(engine::Screen::width()) / 2 ? 1 : -1;
}

void TorqueTest::UpdateVelocity() {
    const int direction = GetInputDirection(autoMove);
    velocity = std::clamp(Acceleration * engine::Time::fixedDeltaTime() * 10 * static_cast<float>(direction), -maxVelocity,
                          maxVelocity);
    if ((direction < 0 && moveDirection > 0) || (direction > 0 && moveDirection < 0)) LockWheels();
}

void TorqueTest::LockWheels() {
    for (const auto& w : wheels)
        if (engine::Rigidbody2D* b = w.get()) b->setFreezeRotation(true);
    CarBrake = true;
}

void TorqueTest::UnlockWheels() {
    for (const auto& w : wheels)
        if (engine::Rigidbody2D* b = w.get()) b->setFreezeRotation(false);
}

float TorqueTest::GetSpeedKmh() {
    engine::Rigidbody2D* b = body();
    currentSpeed = b ? b->velocity().length() * 3.6f : 0.f;
    std::ostringstream line;
    line << "CurrentSpeed: " << currentSpeed << " km/h";
    engine::Log::info(line.str());
    return currentSpeed;
}

void TorqueTest::FixedUpdate() {
    if (!DevMode::active()) return;
    engine::Rigidbody2D* b = body();
    if (!b) return;
    const float vx = b->velocity().x;
    moveDirection = vx > 0.1f ? 1 : vx < -0.1f ? -1 : 0;
    UpdateVelocity();
    GetSpeedKmh();
    if (UserControlled && GetSpeedKmh() < carMaxSpeed) {
        for (size_t i = 0; i < wheels.size() && i < wheelRadius.size(); ++i) {
            engine::Rigidbody2D* w = wheels[i].get();
            if (!w || wheelRadius[i] <= 0) continue;
            // Clockwise (negative) torque rolls the car towards +x.
            const float magnitude = std::abs(velocity) / wheelRadius[i] * 10;
            w->AddTorque(velocity > 0 ? -magnitude : magnitude);
        }
    }
    if (CarBrake) LockWheels();
    if (currentSpeed < 1) {
        CarBrake = false;
        UnlockWheels();
    }
}

namespace {
const engine::Registrar<TorqueTest> reg("TorqueTest", [](auto& t) {
    t.field("wheels", &TorqueTest::wheels)
        .field("carBody", &TorqueTest::carBody)
        .field("UserControlled", &TorqueTest::UserControlled)
        .field("carMaxSpeed", &TorqueTest::carMaxSpeed)
        .field("maxVelocity", &TorqueTest::maxVelocity)
        .field("CarBrake", &TorqueTest::CarBrake)
        .field("Acceleration", &TorqueTest::Acceleration)
        .field("autoMove", &TorqueTest::autoMove);
});
}  // namespace

}  // namespace game
