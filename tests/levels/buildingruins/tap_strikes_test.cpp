// Taps on the ruins' scenery: which names drive the hammer where, what the child sees of the
// target and the hint, when steering comes back, and what a tap that cannot lead anywhere does.
#include <gtest/gtest.h>

#include <cmath>

#include "ruins_bench.h"

using game::Scene3Manager;
using ruinstest::RuinsBench;

namespace {

// Taps scenery targets in a RuinsBench and judges each tap by what the manager, the vehicle and
// the target show afterwards. A test places the vehicle, gets a target by name and passes it to
// OnClickObject; an accepted tap takes away steering and the target's pick collider, and the clock
// then runs until steering returns. The rows hold the expected stops, so a strike is checked by
// position and by the target's stage counter. After OnEndTrigger steering stays off, even for a
// later tap.
struct TapRow {
    const char* name;
    int guide;
    std::vector<float> driveXs;  // one per tap, in order
    int (*hitsLeft)(const game::Scene3CrashObject&);
};
int Three(const game::Scene3CrashObject& c) { return c.threeStageHitsLeft; }
int Two(const game::Scene3CrashObject& c) { return c.twoStageHitsLeft; }

}  // namespace

TEST(RuinsTaps, EachListedNameDrivesToItsPlaceStrikesOnceAndGivesSteeringBack) {
    const TapRow rows[] = {
        {"Diaosulong", 1, {125.72f, 127.22f, 128.72f}, Three},
        {"Tower", 3, {353.8f, 354.8f, 355.8f}, Three},
        {"Baoshidui", 2, {259.5f}, Two},
        {"Zhuzi", 4, {285}, Two},
        {"BrokenLight", 5, {98.8f}, Two},
        {"BrokenHouse", 6, {256.5f}, Two},
        {"Zhuzi2", 7, {314}, Two},
    };
    for (const TapRow& row : rows) {
        SCOPED_TRACE(row.name);
        RuinsBench b;
        ASSERT_TRUE(b.ok() && b.mgr);
        // One target serves the whole row and stands 4 to the right of the last stop. For the
        // Tower that is 355.8 + 4 = 359.8, so the three strikes stop 6, 5 and 4 short of it.
        const float tx = row.driveXs.back() + 4;
        game::Scene3CrashObject* crash = b.target(row.name, tx);
        engine::GameObject& obj = crash->gameObject();
        const int before = row.hitsLeft(*crash);
        for (size_t i = 0; i < row.driveXs.size(); ++i) {
            SCOPED_TRACE(i);
            const float want = row.driveXs[i];
            // Starting 3 left of the stop gives each strike a real drive; a vehicle already
            // standing there would pass the position check without moving.
            b.place(want - 3);
            ASSERT_TRUE(b.steering());
            b.markNow();
            b.mgr->OnClickObject(obj);
            // After the tap wait the strike starts: the target's pick goes off and the hammer drives.
            ASSERT_TRUE(
                b.h.runUntil([&] { return !game::Scene3CrashObject::PickCollider(obj)->enabled(); }, 1));
            EXPECT_EQ(b.clicks(), 1u);
            EXPECT_FALSE(b.steering()) << "steering is off while the hammer drives by itself";
            EXPECT_FALSE(game::Scene3CrashObject::PickCollider(obj)->enabled()) << "no second tap meanwhile";
            EXPECT_FALSE(b.mgr->m_fingerGuides[row.guide]) << "its hint is gone";
            EXPECT_FALSE(b.mgr->m_fingerVisibleRange[row.guide]);
            ASSERT_TRUE(b.h.runUntil([&] { return b.steering(); }, 4));
            EXPECT_NEAR(b.x(), want, 0.15f) << "the hammer stopped in front of the target";
            // The index counts from 0, so a target that began with 3 hits must read 2, 1 and 0
            // after its strikes; a strike counted twice fails here.
            EXPECT_EQ(row.hitsLeft(*crash), before - static_cast<int>(i) - 1) << "one stage per strike";
            if (i + 1 < row.driveXs.size())
                EXPECT_TRUE(game::Scene3CrashObject::PickCollider(obj)->enabled())
                    << "ready for the next strike";
        }
        // All three counters are checked on every row, so a strike booked on another target's
        // counter shows up. A Zhuzi row must leave all of them at 0.
        EXPECT_EQ(b.mgr->statueStrikes, row.name == std::string("Diaosulong") ? 3 : 0);
        EXPECT_EQ(b.mgr->towerStrikes, row.name == std::string("Tower") ? 3 : 0);
        EXPECT_EQ(b.mgr->lightStrikes, row.name == std::string("BrokenLight") ? 1 : 0);
    }
}

TEST(RuinsTaps, UnknownNamesAndTargetsOutOfReachChangeNothing) {
    struct Case {
        const char* what;
        const char* name;
        float dy;  // target above the vehicle
        bool accepted;
    };
    const Case cases[] = {
        {"a prop not listed", "Rock", 0, false},     {"a hint area", "HintArea3", 0, false},
        {"exactly 9 above", "BrokenHouse", 9, true}, {"just over 9 above", "BrokenHouse", 9.01f, false},
        {"far below", "BrokenHouse", -40, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RuinsBench b;
        ASSERT_TRUE(b.ok() && b.mgr);
        b.place(250);
        // Read after placing the vehicle, because dy is meant relative to its actual height: 9
        // above is accepted, 9.01 is refused, and 40 below is accepted too.
        const float hy = b.hammer->transform().position().y;
        game::Scene3CrashObject* crash = b.target(k.name, 258, hy + k.dy);
        b.markNow();
        b.mgr->OnClickObject(crash->gameObject());
        // Half a second must be enough for an accepted strike to begin but too short for it to
        // finish, since steering is expected to be still off at this moment.
        b.h.step(0.5);
        EXPECT_EQ(b.clicks(), k.accepted ? 1u : 0u);
        EXPECT_EQ(b.steering(), !k.accepted);
        EXPECT_EQ(game::Scene3CrashObject::PickCollider(crash->gameObject())->enabled(), !k.accepted);
    }
}

TEST(RuinsTaps, AStrikeThatCannotArriveGivesSteeringAndTheTargetBack) {
    RuinsBench b;
    ASSERT_TRUE(b.ok() && b.mgr);
    b.place(92);
    // The lamp's stop is 98.8, which is 4.2 before the target, so from 92 the hammer has 6.8 to
    // drive and can be interrupted underway.
    game::Scene3CrashObject* lamp = b.target("BrokenLight", 103);
    b.mgr->OnClickObject(lamp->gameObject());
    b.h.step(0.6);
    // On its way the hammer meets a bump-back zone, which sends it back instead.
    b.mgr->OnBumpBackZone();
    b.h.step(0.1);
    EXPECT_FALSE(b.steering());
    ASSERT_TRUE(b.h.runUntil([&] { return b.steering(); }, Scene3Manager::kStrikeTimeout + 1));
    EXPECT_GT(std::fabs(b.x() - 98.8f), Scene3Manager::kStrikeReach) << "sent back out of the lamp's reach";
    EXPECT_TRUE(game::Scene3CrashObject::PickCollider(lamp->gameObject())->enabled())
        << "it can be tapped again";
    EXPECT_EQ(lamp->twoStageHitsLeft, 2) << "nothing broke from afar";
    EXPECT_EQ(b.mgr->lightStrikes, 0);
}

TEST(RuinsTaps, TheEndTriggerDrivesOffAndAsksForTheEndSceneOnce) {
    RuinsBench b;
    ASSERT_TRUE(b.ok() && b.mgr);
    b.place(20);
    b.markNow();
    b.mgr->OnEndTrigger();
    b.mgr->OnEndTrigger();
    EXPECT_EQ(b.played("music_win"), 1u);
    EXPECT_FALSE(b.steering());
    const float x0 = b.x();
    b.h.step(2.0);
    EXPECT_GT(b.x(), x0 + 2) << "the hammer drives right by itself";
    EXPECT_EQ(b.h.trace().count("scene_load_request", b.mark), 0u);
    // Together with the check above this brackets the load request: absent 2.0 s after the
    // trigger, present once at 2.6 s although the trigger fired twice.
    b.h.step(0.6);
    EXPECT_EQ(b.h.trace().count("scene_load_request", b.mark), 1u);
    EXPECT_TRUE(b.h.trace().contains("scene_load_request",
                                     {{"scene", "buildingruinsend"}, {"type", "LoadingCacheStreamFadeAsync"}},
                                     b.mark));
    EXPECT_TRUE(b.h.trace().contains("analytics", {{"name", "EndExpbuildingruins"}}, b.mark));
    // A tap after the end does not give the child steering back.
    game::Scene3CrashObject* house = b.target("BrokenHouse", b.x() + 3);
    b.mgr->OnClickObject(house->gameObject());
    b.h.step(0.5);
    EXPECT_FALSE(b.steering());
}
