// How the vehicles feel under a child's finger, one template at a time on the slope test road:
// held into a wall a vehicle rests against it, a tracked vehicle sets off forwards at once, a
// wheeled one holds the speed it is given with its wheels rolling on the ground, and a released
// wheeled one coasts as its wheels' angular drag gives, on the flat and down a slope.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "slopes_fixture.h"

using game::Car;
using L = game::BaseLvdaiCheController::LvdaiControlState;
using S = Car::CarMoveState;
using slopetest::Road;

namespace {

struct Template {
    const char* what;
    const char* path;
};
const Template kTracked[] = {
    {"forklift", "Prefabs/Chache"}, {"hammer", "vehicles/Chuiche"}, {"sweeper", "vehicles/Saodiche"}};
const Template kWheeled[] = {
    {"car", "vehicles/Car"}, {"plough", "vehicles/Chanxueche"}, {"garbage truck", "vehicles/Lajiche"}};

float RimSpeed(const engine::Rigidbody2D& wheel) {
    const auto* c = wheel.gameObject().getComponent<engine::CircleCollider2D>();
    return std::fabs(wheel.angularVelocity()) * engine::kDeg2Rad * (c ? c->radius : 0);
}

// The share of a coasting wheeled vehicle's speed lost per fixed step by the drags its bodies have
// (the body's linear drag, each rolling wheel's angular drag as felt at its rim), over its mass.
float CoastLossPerStep(const Car& car) {
    const float h = engine::Time::fixedDeltaTime();
    const auto lost = [h](float drag) { return 1 - 1 / (1 + h * drag); };
    const engine::Rigidbody2D& body = *car.bodyRig;
    float mass = body.massInUse(), loss = lost(body.drag) * body.massInUse();
    for (const engine::Rigidbody2D* w :
         {car.frontWheel.get(), car.backWheel.get(), car.additionalWheel.get()}) {
        if (!w) continue;
        const float r = w->gameObject().getComponent<engine::CircleCollider2D>()->radius;
        mass += w->massInUse();
        loss += lost(w->drag) * w->massInUse() + lost(w->angularDrag) * w->inertia() / (r * r);
    }
    return loss / mass;
}

}  // namespace

TEST(VehicleFeel, HeldIntoAWallEveryVehicleRestsAgainstIt) {
    for (const auto* list : {&kTracked, &kWheeled}) {
        for (const Template& v : *list) {
            SCOPED_TRACE(v.what);
            Road r(v.path, slopetest::kWallX + 4, 3);
            ASSERT_TRUE(r.ok());
            r.h.down(r.beside(-300));
            r.h.step(2.0);  // reaches the wall
            const float atWall = r.x();
            float nearest = atWall, farthest = atWall;
            for (int i = 0; i < 6 * 60; ++i) {  // held there for 6 s more
                r.h.frames(1);
                nearest = std::min(nearest, r.x());
                farthest = std::max(farthest, r.x());
            }
            r.h.up();
            EXPECT_LT(farthest - nearest, 0.05f) << "never thrown back from the wall";
            EXPECT_LT(atWall - (slopetest::kWallX + slopetest::kWallHalf), 2.5f) << "it did reach the wall";
            EXPECT_GT(nearest, slopetest::kWallX) << "and did not sink into it";
            if (r.tracked) EXPECT_EQ(r.tracked->GetMoveState(), L::Brake);
        }
    }
}

TEST(VehicleFeel, ATrackedVehicleSetsOffForwardsAtOnce) {
    for (const Template& v : kTracked) {
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(v.what) + (side > 0 ? " right" : " left"));
            Road r(v.path, 0, 3);
            ASSERT_TRUE(r.ok());
            const float x0 = r.x();
            r.h.down(r.beside(300 * side));
            float worst = 0;
            for (int i = 0; i < 30; ++i) {  // 0.5 s
                r.h.frames(1);
                worst = std::min(worst, (r.x() - x0) * side);
            }
            EXPECT_GT(worst, -0.005f) << "no step backwards";
            EXPECT_GE((r.x() - x0) * side, 1.5f) << "in the first half second";
            r.h.up();
        }
    }
}

TEST(VehicleFeel, AWheeledVehicleHoldsEachCommandedSpeedWithItsWheelsOnTheGround) {
    struct Command {
        float driveSpeed, acceleration;  // the templates' own and those the levels give
    };
    const Command commands[] = {{5, 3}, {6, 0.5f}, {6, 1.5f}, {8, 1}, {10, 10}};
    for (const Template& v : kWheeled) {
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(v.what) + " at " + std::to_string(c.driveSpeed) + "/" +
                         std::to_string(c.acceleration));
            Road r(v.path, -20, 3);
            ASSERT_TRUE(r.ok());
            r.car->SetTouchInput(false);
            r.car->driveSpeed = c.driveSpeed;
            r.car->acceleration = c.acceleration;
            r.car->SetMoveState(S::RightMove);
            float top = 0;
            for (int i = 0; i < 5 * 60; ++i) {
                r.h.frames(1);
                top = std::max(top, r.vx());
            }
            EXPECT_LE(top, c.driveSpeed * 1.1f);
            EXPECT_GE(r.vx(), c.driveSpeed * 0.9f) << "and reaches it";
            for (const engine::Rigidbody2D* w : {r.car->frontWheel.get(), r.car->backWheel.get()})
                EXPECT_NEAR(RimSpeed(*w), r.vx(), 0.1f * r.vx()) << "the wheel rolls, it does not slip";
        }
    }
}

TEST(VehicleFeel, AReleasedWheeledVehicleCoastsAsItsDragsGive) {
    const float h = engine::Time::fixedDeltaTime();
    for (const Template& v : kWheeled) {
        SCOPED_TRACE(v.what);
        {
            Road r(v.path, -20, 3);
            ASSERT_TRUE(r.ok());
            r.h.down(r.beside(300));
            r.h.step(3.0);
            r.h.up();
            ASSERT_TRUE(r.h.runUntil([&] { return r.car->GetMoveState() == S::Inertia; }, 1));
            const float v1 = r.vx(), x1 = r.x();
            ASSERT_GT(v1, 3);
            const float q = CoastLossPerStep(*r.car);
            ASSERT_TRUE(r.h.runUntil([&] { return std::fabs(r.vx()) < 0.02f; }, 12)) << "comes to rest";
            // The suspension takes a little of the braking on the flat; a slipping wheel rolled the
            // car on half as far again.
            EXPECT_NEAR(r.x() - x1, v1 * h / q, 0.25f * v1 * h / q) << "the distance the drags give";
        }
        {
            // Left to coast on the 12 degree ramp it rolls back no faster than the drags allow.
            Road r(v.path, 58, 6, 12);
            ASSERT_TRUE(r.ok());
            r.car->SetTouchInput(false);
            r.h.step(2.0);
            ASSERT_GT(r.x(), slopetest::kRamp12 + 3) << "still on the ramp";
            const float g = std::fabs(engine::Physics2D::gravity().y);
            const float terminal = g * std::sin(12 * engine::kDeg2Rad) * h / CoastLossPerStep(*r.car);
            EXPECT_EQ(r.car->GetMoveState(), S::Inertia);
            EXPECT_NEAR(-r.vx() / std::cos(12 * engine::kDeg2Rad), terminal, 0.1f * terminal);
        }
    }
}
