// Behaviour of the vehicles and drivers that is easy to lose in a change: the steering finger is
// finger 0, the forklift's hit sounds are spaced 0.8 s, its own engine and fork sounds, the splash
// of a floating wheel and the wheel lift, the driver's surprise during a blink, and the other
// dinosaurs' blinks.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/joints2d.h"
#include "game/vehicles/dino_skel_controller.h"
#include "track_fixture.h"

using vehicletest::Track;

namespace {

size_t Plays(const testsupport::Harness& h, const std::string& clip, size_t mark) {
    size_t n = 0;
    for (const auto& e : h.events("sound_play", mark)) n += e.value("clip", "") == clip;
    return n;
}

// A contact of the forklift with a new object of that name and tag.
engine::Collision2D TouchOf(const char* name, const char* tag) {
    auto* o = engine::CreateObject(name);
    o->setTag(tag);
    engine::Collision2D c;
    c.collider = engine::Handle<engine::Collider2D>(o->addComponent<engine::BoxCollider2D>());
    return c;
}

}  // namespace

TEST(VehicleGuards, SteeringFollowsFingerZeroWhicheverFingerComesDown) {
    Track t;
    ASSERT_TRUE(t.ok());
    t.only(t.fork->gameObject());
    t.h.down(t.beside(t.fork->gameObject(), 260), 0);
    t.h.step(0.3);
    ASSERT_EQ(game::UserInput::horizontalFactor, 1.0f);
    t.h.down(t.beside(t.fork->gameObject(), -260), 1);  // a second finger on the other side
    t.h.step(0.3);
    EXPECT_GT(t.input->accelerationInterval, 0);
    EXPECT_EQ(game::UserInput::horizontalFactor, 1.0f) << "still steered by finger 0";
    t.h.up(1);
    t.h.up(0);
}

TEST(VehicleGuards, ForkliftHitSoundsAreSpacedAndOnlyTaggedContactsCount) {
    Track t;
    ASSERT_TRUE(t.ok());
    game::ChacheController& fork = *t.fork;
    fork.carHitAudioNames = {"car_hit1"};
    const size_t mark = t.h.trace().size();
    const engine::Collision2D hit = TouchOf("Crate", "CarCanHit"), plain = TouchOf("Stone", "Untagged");
    fork.OnCollisionEnter2D(hit);
    EXPECT_EQ(Plays(t.h, "car_hit1", mark), 1u);
    t.h.step(0.5);
    fork.OnCollisionEnter2D(hit);
    EXPECT_EQ(Plays(t.h, "car_hit1", mark), 1u) << "0.5 s after the last";
    t.h.step(0.2);
    fork.OnCollisionEnter2D(plain);  // an untagged contact leaves the gate as it was
    t.h.step(0.2);
    fork.OnCollisionEnter2D(hit);
    EXPECT_EQ(Plays(t.h, "car_hit1", mark), 2u) << "0.9 s after the last";
    t.h.step(0.9);
    fork.OnCollisionEnter2D(TouchOf("Puddle", "WheelInWater"));
    size_t water = 0;
    for (int i = 1; i <= 4; ++i) water += Plays(t.h, "tyre_walk_water" + std::to_string(i), mark);
    EXPECT_EQ(water, 1u);
}

TEST(VehicleGuards, ForkliftEngineAndForkSoundsWithTheirHallVariants) {
    Track t;
    ASSERT_TRUE(t.ok());
    game::ChacheController& fork = *t.fork;
    t.only(fork.gameObject());
    size_t mark = t.h.trace().size();
    fork.DriveRight();
    t.h.step(0.3);
    EXPECT_EQ(Plays(t.h, "tank_power", mark), 1u);
    EXPECT_EQ(Plays(t.h, "tank_high_speed", mark), 0u) << "the loop waits 0.56 s";
    t.h.step(0.5);
    EXPECT_EQ(Plays(t.h, "tank_high_speed", mark), 1u);
    fork.SetInHall(true);  // the running loop changes at once
    EXPECT_EQ(Plays(t.h, "hall_tank_high_speed", mark), 1u);
    fork.Brake();
    t.h.step(0.2);
    EXPECT_EQ(Plays(t.h, "hall_tank_stop", mark), 1u);
    mark = t.h.trace().size();
    fork.RaiseArm(1, 0.2f);
    fork.LowerArm(0, 0.2f, true);
    EXPECT_EQ(Plays(t.h, "hall_forklift_up", mark), 1u);
    EXPECT_EQ(Plays(t.h, "hall_forklift_down", mark), 0u) << "a silent lowering";
    fork.SetInHall(false);
    fork.LowerArm(0, 0.2f);
    EXPECT_EQ(Plays(t.h, "forklift_down", mark), 1u);
}

TEST(VehicleGuards, AFloatingWheelSplashesForOneSecondAndTheWheelLiftFreesTheForkliftAfter) {
    Track t;
    ASSERT_TRUE(t.ok());
    game::ChacheController& fork = *t.fork;
    engine::Collision2D wheel = TouchOf("水上轮子", "Untagged");
    auto* splash = engine::CreateObject("Splash", &wheel.collider->gameObject());
    splash->setActive(false);
    fork.OnCollisionEnter2D(wheel);
    EXPECT_TRUE(splash->activeSelf());
    t.h.step(0.5);
    fork.OnCollisionEnter2D(wheel);  // touched again while it shows: not extended
    t.h.step(0.55);
    EXPECT_FALSE(splash->activeSelf());

    const size_t mark = t.h.trace().size();
    fork.LockForLift();
    t.h.step(0.3);
    EXPECT_EQ(fork.gameObject().getComponent<engine::Rigidbody2D>()->constraints,
              engine::RigidbodyConstraints2D::FreezeAll);
    fork.LiftWheel();
    EXPECT_EQ(Plays(t.h, "forklift_up_wheel", mark), 1u);
    t.h.step(0.5);
    EXPECT_NEAR(fork.moveableArm->transform().localPosition().y, 1.76f, 0.05f) << "the fork up";
    t.h.step(0.2);
    EXPECT_EQ(fork.gameObject().getComponent<engine::Rigidbody2D>()->constraints,
              engine::RigidbodyConstraints2D::None);
    auto* spring = fork.moveableArm->transform().parent()->getComponent<engine::SpringJoint2D>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    EXPECT_FLOAT_EQ(spring->frequency, 7);
    t.h.step(0.2);
    EXPECT_NEAR(fork.moveableArm->transform().localPosition().y, 1.56f, 0.05f) << "and settled back";
}

TEST(VehicleGuards, TheDriverSurprisedDuringABlinkKeepsTheBlinkButSpeaksAndWaits) {
    Track t;
    ASSERT_TRUE(t.ok());
    game::DinoSkelController& d = *t.fork->player;
    t.h.step(2.5);  // reactions are 2 s apart from the start
    d.SetIdle();
    d.PlayBlink();
    ASSERT_EQ(d.Current(), d.idleBlinkName);
    const size_t mark = t.h.trace().size();
    d.PlaySurprise();
    EXPECT_EQ(d.Current(), d.idleBlinkName) << "no animation change";
    EXPECT_EQ(Plays(t.h, "player_surpris1", mark) + Plays(t.h, "player_surpris2", mark), 1u);
    d.PlayHappy();
    EXPECT_EQ(d.Current(), d.idleBlinkName) << "the reaction clock restarted";
}

TEST(VehicleGuards, OtherDinosaursBlinkOnlyWhileNotDriving) {
    Track t;
    ASSERT_TRUE(t.ok());
    auto* o = engine::CreateObject("Passenger");
    auto* skel = o->addComponent<engine::SkeletonAnimation>();
    skel->skeletonData.path = "driver_green";
    skel->animationName = "idle";
    skel->loop = true;
    auto* p = o->addComponent<game::DinoController_Others>();
    p->daijiName = "idle";
    p->daijiZhayanName = "idle_blink";
    p->kaicheName = "drive";
    p->kaixinName = "happy";
    t.h.frames(1);
    skel->SetAnimation(0, "idle", true);
    const auto blinksWithin = [&](double seconds) {
        bool seen = false;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            t.h.frames(1);
            seen = seen || skel->currentAnimationName(0) == "idle_blink";
        }
        return seen;
    };
    EXPECT_TRUE(blinksWithin(3.5));
    p->StartDriving();
    EXPECT_FALSE(blinksWithin(3.5));
    p->PlayHappy();  // back to the idle loop after it, still no blinks
    EXPECT_FALSE(blinksWithin(4.5));
    EXPECT_EQ(skel->currentAnimationName(0), "idle");
    p->PlayWave();  // without a wave animation: nothing
    EXPECT_EQ(skel->currentAnimationName(0), "idle");
    p->PlayAnxious();  // without an anxious animation: the idle loop, and the blinks come back
    EXPECT_TRUE(blinksWithin(3.5));
}
