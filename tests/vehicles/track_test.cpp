// One physical scenario per vehicle of the test track, through the real finger path: held right it
// drives right, held left it drives left, it can be stopped, it turns back upright when tipped,
// and it reaches a position on command.
#include <cmath>
#include <functional>

#include "engine/core/math.h"
#include "engine/physics/rigidbody2d.h"
#include "track_fixture.h"

using game::Car;
using L = game::BaseLvdaiCheController::LvdaiControlState;
using S = Car::CarMoveState;
using vehicletest::Track;

namespace {

float Tilt(const engine::GameObject& o) {
    float z = engine::wrap360(o.transform().angleZ());
    return z > 180 ? z - 360 : z;
}

// What differs between the tracked and the wheeled vehicles, as seen by the scenario.
struct Vehicle {
    const char* name;
    std::function<engine::GameObject*(Track&)> object;
    bool tracked;
    float minDrive;  // units covered in 1.5 s held
};

const Vehicle kVehicles[] = {
    {"forklift", [](Track& t) { return &t.fork->gameObject(); }, true, 3.5f},
    {"hammer", [](Track& t) { return &t.hammer->gameObject(); }, true, 3.5f},
    {"plough", [](Track& t) { return &t.ploughCar->gameObject(); }, false, 3},
    {"car", [](Track& t) { return &t.car->gameObject(); }, false, 3},
};

}  // namespace

TEST(VehicleTrack, EachVehicleDrivesBothWaysByAHeldFingerAndStops) {
    for (const Vehicle& v : kVehicles) {
        SCOPED_TRACE(v.name);
        Track t;
        ASSERT_TRUE(t.ok());
        engine::GameObject& o = *v.object(t);
        t.only(o);
        auto* rb = o.getComponent<engine::Rigidbody2D>();
        ASSERT_NE(rb, nullptr);

        const float x0 = o.transform().position().x;
        t.h.down(t.beside(o, 260));
        t.h.step(1.5);
        const float x1 = o.transform().position().x;
        EXPECT_GT(x1 - x0, v.minDrive);
        t.h.up();

        if (v.tracked) {
            t.h.step(0.4);  // the brake comes 0.25 s after the lift
            auto* c = o.getComponent<game::BaseLvdaiCheController>();
            EXPECT_EQ(c->GetMoveState(), L::Brake);
        } else {
            // A press on the other side while rolling fast brakes at once.
            auto* c = o.getComponent<Car>();
            t.h.frames(1);
            EXPECT_EQ(c->GetMoveState(), S::DelayInertia);
            ASSERT_GE(rb->velocity().x, Car::kBrakeSpeed) << "still rolling fast";
            t.h.down(t.beside(o, -260));
            t.h.frames(2);
            EXPECT_EQ(c->GetMoveState(), S::Brake);
            t.h.up();
            t.h.step(1.5);
        }
        const float xStop = o.transform().position().x;
        t.h.step(0.5);
        EXPECT_NEAR(o.transform().position().x, xStop, 0.15f) << "stopped";
        EXPECT_LT(std::fabs(Tilt(o)), 20.0f) << "on its wheels";

        t.h.down(t.beside(o, -260));
        t.h.step(1.5);
        EXPECT_LT(o.transform().position().x, xStop - 1.5f) << "held left drives left";
        t.h.up();
    }
}

TEST(VehicleTrack, EachVehicleTurnsBackUprightAfterTipping) {
    for (const Vehicle& v : kVehicles) {
        for (float tip : {45.0f, -45.0f}) {
            SCOPED_TRACE(std::string(v.name) + " " + std::to_string(tip));
            Track t;
            ASSERT_TRUE(t.ok());
            engine::GameObject& o = *v.object(t);
            t.only(o);
            // Lifted and tipped: in the air the righting torque turns it back before it lands.
            const engine::Vec3 p = o.transform().position();
            o.transform().setPosition({p.x, p.y + 4, 0});
            o.transform().setEulerAngles({0, 0, tip});
            t.h.step(3.0);
            EXPECT_LT(std::fabs(Tilt(o)), 20.0f);
        }
    }
}

TEST(VehicleTrack, EachVehicleReachesAPositionOnCommand) {
    for (const Vehicle& v : kVehicles) {
        for (float dx : {5.0f, -4.0f}) {
            SCOPED_TRACE(std::string(v.name) + " " + std::to_string(dx));
            Track t;
            ASSERT_TRUE(t.ok());
            engine::GameObject& o = *v.object(t);
            t.only(o);
            const float target = o.transform().position().x + dx;
            if (v.tracked) {
                auto* c = o.getComponent<game::BaseLvdaiCheController>();
                c->SetInputEnabled(false);
                c->DriveToX(target, 4);
                ASSERT_TRUE(t.h.runUntil([&] { return c->arrivedTheTarget; }, 4));
                EXPECT_NEAR(o.transform().position().x, target, 0.15f);
            } else {
                // A level drives a wheeled vehicle by its move state and brakes it at the spot.
                auto* c = o.getComponent<Car>();
                c->SetTouchInput(false);
                c->driveSpeed = 3;
                c->SetMoveState(dx > 0 ? S::RightMove : S::LeftMove);
                ASSERT_TRUE(t.h.runUntil(
                    [&] { return (o.transform().position().x - target) * (dx > 0 ? 1 : -1) >= 0; }, 6));
                c->SetMoveState(S::Brake);
                t.h.step(2.0);
                // Braked on the front wheel it slides on a little: a level brakes ahead of its mark.
                const float past = (o.transform().position().x - target) * (dx > 0 ? 1 : -1);
                EXPECT_GE(past, 0);
                EXPECT_LT(past, 5);
                EXPECT_LT(std::fabs(o.getComponent<engine::Rigidbody2D>()->velocity().x), 0.2f);
            }
        }
    }
}
