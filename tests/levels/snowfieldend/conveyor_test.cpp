// The snowfield end scene's conveyor and check box: a plastic piece stops in the check box and the
// conveyor halts with the alarm until the child takes the piece out; then the next new piece comes
// 2 s later. The alarm acts only on a change; the game ends once, after nine sortings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "sorting_scene.h"

namespace snowfieldendtest {
namespace {

// Watches the conveyor from two sides: one test plays the scene and lets a bottle ride into the
// check box, another sets the pieces' inTheBox flags by hand and counts what the manager does in
// response. Roller angles read here, compared through turnBetween, tell whether the belt moves.
// The remaining tests cover the timing rule for bump sounds, called directly without a scene, and
// the run from the snowball tap to the start of sorting. Trace lengths taken as marks keep earlier
// sounds out of the counts.
float rollerAngle(const Scene5EndManager& m) {
    return m.chuansongGunlun->transform().child(0)->transform().localEulerAngles().z;
}
// How far apart two angles are, in degrees (0..180).
float turnBetween(float a, float b) {
    // Goes the short way round: 350 and 10 differ by 340, and 360 - 340 gives 20. Whole turns drop
    // out, so 370 and 0 count as 10 apart.
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

TEST(SnowfieldEndConveyor, APlasticPieceInTheCheckBoxHaltsTheConveyorUntilTakenOut) {
    SortingScene s;
    s.toSorting();
    const float turning = rollerAngle(*s.m);
    s.h.step(0.5);
    EXPECT_GT(turnBetween(rollerAngle(*s.m), turning), 20) << "the rollers turn while the conveyor runs";

    Scene5Rubbish& bottle = s.piece(kBottle);
    const size_t mark = s.h.trace().size();
    ASSERT_TRUE(s.h.runUntil([&] { return s.m->alarmOn(); }, 15));
    // Lets the bottle and the rollers settle, because the position and angle read next must hold
    // still for three seconds.
    s.h.step(0.5);
    const engine::Vec3 stopped = s.at(bottle);
    EXPECT_NEAR(stopped.x, 11.2f, 0.8f)
        << "the bottle waits in the check box, not at " << stopped.x << ", " << stopped.y;
    EXPECT_TRUE(s.h.trace().contains("sound_play", {{"clip", "alarm_mach"}, {"loop", true}}, mark));
    EXPECT_TRUE(s.h.trace().contains("sound_play", {{"clip", "delive_down"}}, mark));
    const float halted = rollerAngle(*s.m);
    // Pieces appear in list order, so this count is also the index of the next one: with two
    // shown, lajis.at(2) is the piece awaited after the alarm.
    size_t shown = 0;
    for (auto& l : s.m->lajis) shown += l->activeInHierarchy() ? 1 : 0;
    s.h.step(3);
    EXPECT_FLOAT_EQ(rollerAngle(*s.m), halted) << "the rollers stand still";
    EXPECT_NEAR(s.at(bottle).x, stopped.x, 0.05f);
    size_t shownLater = 0;
    for (auto& l : s.m->lajis) shownLater += l->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shownLater, shown) << "no new piece while the alarm sounds";

    ASSERT_TRUE(s.h.tap(bottle.gameObject()));
    // The alarm must stop within 0.2 s of the tap, and the 2 s wait for the next piece is timed
    // from there.
    ASSERT_TRUE(s.h.runUntil([&] { return !s.m->alarmOn(); }, 0.2));
    const double off = s.h.time();
    EXPECT_TRUE(s.h.runUntil([&] { return s.m->lajis.at(shown)->activeInHierarchy(); }, 2.5));
    EXPECT_NEAR(s.h.time() - off, 2, 0.05) << "the next new piece comes 2 s after the alarm stops";
    EXPECT_GT(turnBetween(rollerAngle(*s.m), halted), 20);
}

TEST(SnowfieldEndConveyor, TheAlarmFollowsThePlasticPiecesAndActsOnlyWhenItChanges) {
    SortingScene s;
    // The snowball is never tapped here, so no piece travels on its own and the flags set below
    // decide alone.
    s.h.step(0.2);
    struct Row {
        bool bottleIn, cupIn;
        int alarmPlays, deliveryStarts;
        bool running;
    };
    // The counts are totals since the mark, and each row starts from the state the last one left.
    // Swapping bottle for cup keeps the alarm at 1 play; emptying the box adds one delivery start,
    // staying empty adds nothing, and the cup's return makes the second alarm.
    const Row rows[] = {{true, false, 1, 0, false}, {true, true, 1, 0, false},  {false, true, 1, 0, false},
                        {false, false, 1, 1, true}, {false, false, 1, 1, true}, {false, true, 2, 1, false}};
    const size_t mark = s.h.trace().size();
    for (const Row& r : rows) {
        s.piece(kBottle).inTheBox = r.bottleIn;
        s.piece(kCup).inTheBox = r.cupIn;
        // Gives the manager a few frames to notice the flags, and enough repeats for a sound
        // wrongly played every frame to show in the count.
        s.h.frames(5);
        SCOPED_TRACE(testing::Message() << "bottle " << r.bottleIn << ", cup " << r.cupIn);
        EXPECT_EQ(s.h.trace().count("sound_play", {{"clip", "alarm_mach"}}, mark),
                  static_cast<size_t>(r.alarmPlays));
        EXPECT_EQ(game::App::Audio().IsPlaying("alarm_mach"), !r.running) << "the alarm is heard";
        EXPECT_EQ(s.h.trace().count("sound_play", {{"clip", "delive_star"}}, mark),
                  static_cast<size_t>(r.deliveryStarts));
        EXPECT_EQ(s.m->gunlunRotate, r.running);
        EXPECT_EQ(s.m->alarmOn(), !r.running);
    }
}

TEST(SnowfieldEndRubbish, BumpSoundsKeepAQuietTimeWhetherOrNotTheChanceComesUp) {
    struct Row {
        float now, roll;
        bool plays;
        float lastAfter;
    };
    // Carried from row to row and updated by the call, so the order of the rows matters.
    float last = 0;
    // At 3.2 the quiet time since 1.6 has passed but the roll of 0.2 is too low: nothing plays,
    // yet the time is still noted. That is why 4.0, just 0.8 later, stays silent despite a roll of
    // 0.9.
    const Row rows[] = {{1.0f, 0.9f, false, 0},    {1.6f, 0.9f, true, 1.6f},  {2.5f, 0.9f, false, 1.6f},
                        {3.2f, 0.2f, false, 3.2f}, {4.0f, 0.9f, false, 3.2f}, {4.8f, 0.6f, true, 4.8f}};
    for (const Row& r : rows) {
        EXPECT_EQ(Scene5Rubbish::BumpSoundTurn(r.now, r.roll, last), r.plays) << "at " << r.now;
        EXPECT_FLOAT_EQ(last, r.lastAfter);
    }
}

TEST(SnowfieldEndFlow, TapsOtherThanOnTheSnowballDoNothingAndTheTapStartsTheHands) {
    SortingScene s;
    s.h.step(6.5);
    engine::GameObject* ball = s.m->snowBall.get();
    const engine::Vec3 resting = ball->transform().position();
    EXPECT_NEAR(resting.x, -4.35f, 0.6f) << "the plough pushed the snowball under the hand";
    // One tap hits empty space and one hits another object; neither may start the hands.
    s.h.tapAt(s.screen(engine::Vec3{-9, 3, 0}));
    ASSERT_TRUE(s.h.tap("Stopper"));
    s.h.step(2);
    EXPECT_FALSE(s.h.trace().contains("sound_play", {{"clip", "catch_snow_ser"}}));
    EXPECT_NEAR(ball->transform().position().x, resting.x, 0.01f);

    ASSERT_TRUE(s.h.tap("雪球"));
    s.h.step(4.6);  // the hands lift the snowball over the tank
    EXPECT_NEAR(ball->transform().position().x, 3.6f, 1.2f) << "over the tank";
    s.h.step(1.2);
    EXPECT_FALSE(ball->activeSelf()) << "the snowball is in the water";
    EXPECT_TRUE(s.m->fallInWaterFX->activeSelf());
    const float needle = s.m->instruments[0]->transform().localEulerAngles().z;
    // This makes 6.8 s since the tap and the later 0.4 makes 7.2, so the start of sorting is
    // caught between the two.
    s.h.step(1);
    EXPECT_GT(std::abs(s.m->instruments[0]->transform().localEulerAngles().z - needle), 5)
        << "the gauges move";
    EXPECT_FALSE(s.m->sortingStarted());
    s.h.step(0.4);
    EXPECT_TRUE(s.m->sortingStarted()) << "sorting begins 7 s after the tap";
    s.h.step(2.1);
    EXPECT_NEAR(engine::Camera::main()->transform().position().x, Scene5EndManager::kCameraAtSorting, 0.01f);
}

}  // namespace
}  // namespace snowfieldendtest
