// The forklift on the test road (assets/scenes/test_drive) driven through the real finger path,
// drive-to-x commands, its driver's animations, and the wheeled body's move states.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chache_controller.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/user_input.h"
#include "support/harness.h"

using game::ChacheController;
using L = game::BaseLvdaiCheController::LvdaiControlState;
using S = game::Car::CarMoveState;

namespace {

struct Road {
    testsupport::Harness h;
    ChacheController* fork = nullptr;
    Road() {
        EXPECT_TRUE(h.loadScene("test_drive"));
        fork = engine::FindObjectOfType<ChacheController>();
        h.step(1.0);  // settle on the road
    }
    float x() const { return fork->transform().position().x; }
    engine::Vec2 beside(float dx) const {
        auto p = h.screenPointOf("Chache");
        return p ? engine::Vec2{p->x + dx, p->y + 200} : engine::Vec2{};
    }
    std::string driverAnim() const { return fork->player ? fork->player->Current() : ""; }
};

}  // namespace

TEST(VehicleDrive, HeldRightDrivesRightAndTheLiftBrakesAfterAQuarterSecond) {
    Road r;
    ASSERT_NE(r.fork, nullptr);
    ASSERT_TRUE(r.fork->inContact) << "on the road";
    const float x0 = r.x();
    r.h.down(r.beside(300));
    r.h.step(2.0);
    EXPECT_EQ(r.fork->GetMoveState(), L::RightMove);
    EXPECT_EQ(game::UserInput::horizontalFactor, 1.0f);
    EXPECT_GT(r.x() - x0, 3.0f) << "about speed 3 for 2 s";
    EXPECT_EQ(r.driverAnim().rfind("drive", 0), 0u) << r.driverAnim();
    r.h.up();
    r.h.step(0.1);
    EXPECT_EQ(r.fork->GetMoveState(), L::RightMove) << "the brake waits 0.25 s";
    r.h.step(0.3);
    EXPECT_EQ(r.fork->GetMoveState(), L::Brake);
    const float xStop = r.x();
    r.h.step(0.5);
    EXPECT_NEAR(r.x(), xStop, 0.05f);
    r.h.step(0.7);  // past any one-shot
    EXPECT_EQ(r.driverAnim().rfind("idle", 0), 0u) << r.driverAnim();

    // Held left: drives left.
    r.h.down(r.beside(-300));
    r.h.step(1.0);
    EXPECT_EQ(r.fork->GetMoveState(), L::LeftMove);
    EXPECT_LT(r.x(), xStop - 1);
    r.h.up();
}

TEST(VehicleDrive, DriveToXArrivesReplacesAndSaysWhenItGivesUp) {
    Road r;
    ASSERT_NE(r.fork, nullptr);
    r.fork->SetInputEnabled(false);

    // Without a callback the flag stays set.
    const float target = r.x() + 2;
    r.fork->DriveToX(target, 4);
    ASSERT_TRUE(r.h.runUntil([&] { return r.fork->arrivedTheTarget; }, 3));
    EXPECT_NEAR(r.x(), target, 0.15f);
    EXPECT_EQ(r.fork->GetMoveState(), L::Brake);
    EXPECT_FLOAT_EQ(r.fork->speed, 7);

    // A newer drive replaces the older one, whose callback never runs.
    int first = 0, second = 0;
    r.fork->DriveToX(r.x() + 3, 4, [&] { ++first; });
    EXPECT_FALSE(r.fork->arrivedTheTarget) << "reset as the drive starts";
    r.h.step(0.3);
    const float back = r.x() - 1;
    r.fork->DriveToX(back, 4, [&] { ++second; });
    ASSERT_TRUE(r.h.runUntil([&] { return second == 1; }, 3));
    EXPECT_EQ(first, 0);
    EXPECT_NEAR(r.x(), back, 0.15f);
    EXPECT_FALSE(r.fork->arrivedTheTarget) << "with a callback the flag is cleared after it";
    r.h.step(2.0);
    EXPECT_EQ(first, 0) << "a stale drive never reports later";

    // The current x arrives at once.
    int here = 0;
    r.fork->DriveToX(r.x(), 5, [&] { ++here; });
    EXPECT_EQ(here, 1);

    // Out of time (a drive that cannot move): gives up after its limit, not arrived.
    int arrived = 0, gaveUp = 0;
    const double t0 = r.h.time();
    r.fork->DriveToX(
        r.x() + 2, 0, [&] { ++arrived; }, [&] { ++gaveUp; });
    ASSERT_TRUE(
        r.h.runUntil([&] { return gaveUp == 1; }, game::BaseLvdaiCheController::DriveTimeLimit(2, 0) + 0.5));
    EXPECT_GE(r.h.time() - t0, game::BaseLvdaiCheController::DriveTimeLimit(2, 0) - 0.05);
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(r.fork->arrivedTheTarget);
    EXPECT_FLOAT_EQ(r.fork->speed, 7) << "the child drives at the usual speed again";

    // Blocked by the wall: gives up when it meets it, long before its limit, and rests there.
    const double t1 = r.h.time();
    r.fork->DriveToX(
        -30, 5, [&] { ++arrived; }, [&] { ++gaveUp; });
    ASSERT_TRUE(r.h.runUntil([&] { return gaveUp == 2; }, 6));
    EXPECT_LT(r.h.time() - t1, game::BaseLvdaiCheController::DriveTimeLimit(-30 - r.x(), 5) / 2);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(r.fork->GetMoveState(), L::Brake);
    const float atWall = r.x();
    EXPECT_GT(atWall, -9) << "stopped by the wall";
    // Against the wall already: a drive into it gives up at once, one away from it arrives.
    r.fork->DriveToX(
        -30, 5, [&] { ++arrived; }, [&] { ++gaveUp; });
    EXPECT_EQ(gaveUp, 3);
    r.h.step(1.0);
    EXPECT_NEAR(r.x(), atWall, 0.03f);
    r.fork->DriveToX(
        atWall + 2, 4, [&] { ++arrived; }, [&] { ++gaveUp; });
    EXPECT_TRUE(r.h.runUntil([&] { return arrived == 1; }, 3));
    EXPECT_EQ(gaveUp, 3);
}

TEST(VehicleDrive, ALiftedFingerJustBeforeACommandedDriveDoesNotBrakeIt) {
    Road r;
    ASSERT_NE(r.fork, nullptr);
    r.h.down(r.beside(300));
    r.h.step(0.5);
    r.h.up();
    r.h.frames(1);
    r.fork->SetInputEnabled(false);  // as a level does on a tapped object
    const float target = r.x() + 2.5f;
    int done = 0;
    r.fork->DriveToX(target, 3, [&] { ++done; });
    r.h.step(0.5);
    EXPECT_EQ(r.fork->GetMoveState(), L::RightMove) << "the finger's delayed brake was cancelled";
    EXPECT_TRUE(r.h.runUntil([&] { return done == 1; }, 3));
}

TEST(VehicleDrive, DriverReactionsPlayOnceOverTheLoopAndAreSpacedTwoSeconds) {
    Road r;
    ASSERT_NE(r.fork, nullptr);
    auto* d = r.fork->player.get();
    ASSERT_NE(d, nullptr);
    d->DisableLongIdle();
    r.h.step(1.5);  // reactions are spaced 2 s from the start too
    d->SetDrive();
    EXPECT_EQ(d->Current(), "drive");
    d->PlayHappy();
    EXPECT_EQ(d->Current(), "drive_happy");
    d->SetIdle();
    EXPECT_EQ(d->Current(), "drive_happy") << "a loop switch does not cut a reaction";
    r.h.step(0.5);
    d->PlaySurprise();  // within 2 s: nothing at all
    EXPECT_EQ(d->Current(), "drive_happy");
    r.h.step(0.8);
    EXPECT_EQ(d->Current(), "drive") << "the queued loop follows the one-shot";
    r.h.step(1.0);
    d->PlaySurprise();
    EXPECT_EQ(d->Current(), "drive_surprise");
    d->PlayImpact(true, false);  // no time guard
    EXPECT_EQ(d->Current(), "hit");
    r.h.step(1.0);
    EXPECT_EQ(d->Current(), "idle");
}

namespace {
// A bare wheeled body: a box with two wheel bodies (no joints needed for the state machine).
struct BareCar {
    testsupport::Harness h;
    game::Car* car = nullptr;
    engine::Rigidbody2D *front = nullptr, *back = nullptr;
    BareCar() {
        EXPECT_TRUE(h.loadScene("test_drive"));
        auto* body = engine::CreateObject("Car");
        body->transform().setPosition({20, 10, 0});
        body->addComponent<engine::Rigidbody2D>()->gravityScale = 0;
        auto* com = engine::CreateObject("carCOM", body);
        auto* fw = engine::CreateObject("Front");
        auto* bw = engine::CreateObject("Back");
        front = fw->addComponent<engine::Rigidbody2D>();
        back = bw->addComponent<engine::Rigidbody2D>();
        car = body->addComponent<game::Car>();
        car->isMute = true;
        car->isContainPlayer = false;
        car->frontWheel = front;
        car->backWheel = back;
        car->carCOM = com;
        h.frames(2);
    }
};
}  // namespace

TEST(VehicleCar, MoveStateEntryActions) {
    BareCar c;
    ASSERT_NE(c.car, nullptr);
    struct Case {
        S state;
        float drag;
        bool frontFrozen;
    };
    const Case cases[] = {
        {S::RightMove, 0, false}, {S::Brake, 100, true}, {S::Inertia, 8, false},
        {S::LeftMove, 0, false},  {S::Brake, 100, true}, {S::LeftMove, 0, false},
    };
    for (const auto& k : cases) {
        c.car->SetMoveState(k.state);
        EXPECT_EQ(c.car->GetMoveState(), k.state);
        EXPECT_EQ(c.front->angularDrag, k.drag) << int(k.state);
        EXPECT_EQ(c.back->angularDrag, k.drag) << int(k.state);
        EXPECT_EQ(c.front->freezeRotation(), k.frontFrozen) << int(k.state);
        EXPECT_FALSE(c.back->freezeRotation());
    }
}

TEST(VehicleCar, DelayInertiaEndsInCoastingUnlessACommandCameFirst) {
    BareCar c;
    ASSERT_NE(c.car, nullptr);
    engine::FingerEvent up;
    // Finger lifted while driving: coasts after delayTime.
    c.car->SetMoveState(S::RightMove);
    c.car->OnFingerUp(up);
    EXPECT_EQ(c.car->GetMoveState(), S::DelayInertia);
    c.h.step(0.2);
    EXPECT_EQ(c.car->GetMoveState(), S::DelayInertia);
    c.h.step(0.2);
    EXPECT_EQ(c.car->GetMoveState(), S::Inertia);
    // A level's drive command during DelayInertia survives the pending end.
    c.car->SetMoveState(S::RightMove);
    c.car->OnFingerUp(up);
    c.car->SetMoveState(S::LeftMove);
    c.h.step(0.5);
    EXPECT_EQ(c.car->GetMoveState(), S::LeftMove);
    // Lifted in Brake: stays braked.
    c.car->SetMoveState(S::Brake);
    c.car->OnFingerUp(up);
    c.h.step(0.5);
    EXPECT_EQ(c.car->GetMoveState(), S::Brake);
}

TEST(VehicleCar, LowSpeedLockParksACoastingCar) {
    BareCar c;
    ASSERT_NE(c.car, nullptr);
    c.car->useLowSpeedLock = true;
    c.car->SetMoveState(S::RightMove);
    c.car->SetMoveState(S::Inertia);
    c.h.frames(3);
    EXPECT_EQ(c.car->GetMoveState(), S::Brake);
}
