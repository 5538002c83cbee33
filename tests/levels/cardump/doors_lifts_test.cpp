// Stone doors, the pink lift, the crane lift and the two bridges of the scrap-yard drive, on the
// scene with its physics.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/scenery/collider2d_event.h"
#include "levels/cardump/yard.h"

using namespace cardumptest;

namespace {

// Heights of the surface the forklift stands on at each end of the pink ride, not the lift's own
// localPosition, which the tests read 1.62 higher: 7.6 at the top and -10.5 at the bottom.
constexpr float kPinkBottom = -12.12f, kPinkTop = 5.98f;
constexpr float kCentreAboveRoad = 1.22f;

// The part that moves is the grandchild of the shimens entry, so callers read its localPosition: y
// is 0 while shut and 10.15 once fully raised. Both child levels must exist, as nothing is checked
// here.
engine::GameObject& slabOf(Yard& y, int door) {
    return *y.mgr->shimens[door]->transform().child(0)->transform().child(0);
}
// The guide object itself has to survive, emptied of children and without its click component. A
// null entry returns false, so a guide the scene never had does not pass for a removed one.
bool guideRemoved(Yard& y, int g) {
    engine::GameObject* guide = y.mgr->fingerGuides[g].get();
    return guide && guide->transform().childCount() == 0 && !guide->getComponent<game::FingerGuideClick>();
}
// One disabled collider makes this false, and an object without colliders gives true. A false
// result therefore means that at least one collider exists and is off.
bool collidersOn(engine::GameObject& o) {
    for (auto* c : o.getComponents<engine::Collider2D>())
        if (!c->enabled()) return false;
    return true;
}
// Index 0 of the forward list stays active; only 1 and 2 go off, together with the whole reverse
// list, so that no bounce interrupts an approach to the doors.
void clearHallBarriers(Yard& y) {
    for (size_t i = 1; i < 3; ++i) y.mgr->m_stopChaches[i]->gameObject().setActive(false);
    for (auto& z : y.mgr->m_stopChaches_Reverse) z->gameObject().setActive(false);
}

}  // namespace

TEST(CardumpDoors, ATappedDoorOpensClearsItsBarriersAndGivesTheInputBack) {
    struct Row {
        int door;
        const char* name;
        // The two barrier lists are not in the same order: Door1 pairs forward 1 with reverse 1,
        // Door2 pairs forward 2 with reverse 0.
        size_t stop, stopReverse;
        int guide;
        bool hidesLock;
    };
    for (const Row& r : {Row{0, "Door1", 1, 1, 3, false}, Row{1, "Door2", 2, 0, 6, true}}) {
        SCOPED_TRACE(r.name);
        Yard y;
        engine::GameObject& slab = slabOf(y, r.door);
        const float doorX = slab.transform().position().x;
        // Already where the approach ends, so the sequence starts right after the tap wait.
        y.mgr->m_stopChaches[r.stop]->gameObject().setActive(false);
        y.place(doorX - 4.5f, kHallY);
        y.markNow();
        y.mgr->OnClickObject(y.find(r.name));
        // Just past the 0.4 s tap wait: the barriers and the guide are already dealt with, but the
        // 3 s before the lift have barely begun.
        y.h.step(0.45);
        EXPECT_FALSE(y.pickable(r.name));
        EXPECT_FALSE(y.mgr->m_stopChaches[r.stop]->gameObject().activeSelf());
        EXPECT_FALSE(y.mgr->m_stopChaches_Reverse[r.stopReverse]->gameObject().activeSelf());
        EXPECT_TRUE(guideRemoved(y, r.guide));
        EXPECT_NEAR(slab.transform().localPosition().y, 0, 1e-3) << "the slab waits for the fork";
        y.h.step(3.1);  // 3 s after arrival the fork lifts and the door rises for 1.3 s
        // About 3.15 s after arrival the slab is some 0.15 s into its 1.3 s rise, so it must lie
        // strictly between shut and open.
        EXPECT_GT(slab.transform().localPosition().y, 0);
        EXPECT_LT(slab.transform().localPosition().y, 10.15f);
        EXPECT_TRUE(y.played("stone_wall_up"));
        // This runs the scene on to the end of the rise, so the 0.5 s that follows is only margin
        // before the final height is read.
        EXPECT_GT(y.untilInput(2), 0);
        y.h.step(0.5);
        EXPECT_NEAR(slab.transform().localPosition().y, 10.15f, 1e-3);
        // A slab without children counts as hiding no lock; only Door2 is expected to have its
        // first child switched off.
        EXPECT_EQ(slab.transform().childCount() && !slab.transform().child(0)->activeSelf(), r.hidesLock);
    }
}

TEST(CardumpDoors, TheInputComesBackFourPointThreeSecondsAfterArrival) {
    Yard y;
    clearHallBarriers(y);
    y.place(104 - 4.5f, kHallY);
    y.mgr->OnClickObject(y.find("Door1"));
    const double back = y.untilInput(8);
    // The forklift starts at 104 - 4.5 = 99.5, where the approach ends, so no driving time is
    // included: 0.4 s tap wait + 3 s + 1.3 s rise = 4.7 s.
    EXPECT_NEAR(back, 0.4 + 4.3, 0.05);
}

TEST(CardumpDoors, LockedDoorsIgnoreTapsUntilTheUnlockZone) {
    Yard y;
    clearHallBarriers(y);
    // Two units short of the 99.5 where Door1 is approached from, so a tap that was wrongly
    // accepted would move the forklift well beyond the 0.3 allowed at the end.
    y.place(97.5f, -0.25f);
    y.mgr->OnFallFromBrokenBridge();
    EXPECT_TRUE(y.mgr->m_doorsLocked);
    y.mgr->OnSetCanOpenDoor();
    EXPECT_FALSE(y.mgr->m_doorsLocked);
    // Locked again by hand, because OnSetCanOpenDoor has just cleared the flag and the tap has to
    // meet a locked door.
    y.mgr->m_doorsLocked = true;
    const float x0 = y.x();
    y.mgr->OnClickObject(y.find("Door1"));
    EXPECT_NEAR(y.untilInput(1), 0.4, 0.05) << "input back at once after the tap wait";
    y.h.step(4);
    EXPECT_TRUE(y.pickable("Door1"));
    EXPECT_NEAR(slabOf(y, 0).transform().localPosition().y, 0, 1e-3);
    EXPECT_NEAR(y.x(), x0, 0.3f) << "the forklift stayed";
}

TEST(CardumpLifts, ThePinkLiftCarriesTheForkliftDownAndUpAndLetsItOff) {
    Yard y;
    engine::GameObject& lift = *y.mgr->elevater_Pink;
    y.place(138.6f, kPinkTop);
    y.mgr->m_elevaterTurnUp->gameObject().setActive(false);  // ride down without the bottom stop
    y.mgr->ElevatorPinkDown();
    y.h.step(2);
    EXPECT_EQ(y.fork->transform().parent(), &lift) << "rides the lift";
    // 4.2 s in total, by which time the ride is over and the forklift has been unparented.
    y.h.step(2.2);
    EXPECT_EQ(y.fork->transform().parent(), nullptr);
    EXPECT_NEAR(y.pos().y, kPinkBottom + kCentreAboveRoad, 0.15f) << "on the platform at the bottom";
    EXPECT_NEAR(y.x(), 138.6f, 0.2f);

    auto* floor = lift.getComponent<engine::Collider2D>();
    y.mgr->OnElevatorTriggerEnter(lift, *floor);
    // The floor has to be on before the way up starts, otherwise the later check that the top
    // switches it off would prove nothing.
    EXPECT_TRUE(floor->enabled());
    y.markNow();
    y.mgr->OnElevatorTurnUp();
    EXPECT_FALSE(y.fork->inputSubscribed);
    EXPECT_TRUE(y.played("purple_lift"));
    y.h.step(4.1);
    EXPECT_EQ(y.fork->transform().parent(), nullptr);
    EXPECT_FALSE(floor->enabled()) << "switched off at the top";
    EXPECT_NEAR(y.pos().y, kPinkTop + kCentreAboveRoad, 0.15f);
    EXPECT_TRUE(y.fork->inputSubscribed);
}

TEST(CardumpLifts, TheBottomStopReachedDuringTheRideDownTakesOverTheLift) {
    Yard y;
    engine::GameObject& lift = *y.mgr->elevater_Pink;
    y.place(138.6f, kPinkTop);
    y.mgr->OnClickObject(y.find("Jiguan"));  // the lever rides the lift: no drive, straight down
    ASSERT_TRUE(y.h.runUntil([&] { return y.fork->transform().parent() == &lift; }, 1));
    // The forklift enters the bottom stop at the end of the way down: the up ride replaces the
    // down ride, whose end would otherwise drop the forklift off the rising lift.
    float lowest = 100;
    bool droppedEarly = false;
    // Ends when the forklift leaves the lift, or after 840 frames, which is 14 s at 60 frames per
    // second.
    for (int f = 0; f < 60 * 14 && y.fork->transform().parent(); ++f) {
        lowest = std::min(lowest, lift.transform().localPosition().y);
        y.h.frames(1);
        // The top is at 7.6, so losing the parent while the lift is below 7.5 means the forklift
        // was let go during the ride.
        if (!y.fork->transform().parent() && lift.transform().localPosition().y < 7.5f) droppedEarly = true;
    }
    // The limit is looser than the full -10.5 because the bottom stop may turn the lift round
    // before the way down is complete.
    EXPECT_LT(lowest, -6) << "went down";
    EXPECT_FALSE(droppedEarly);
    EXPECT_NEAR(lift.transform().localPosition().y, 7.6f, 1e-3);
    EXPECT_NEAR(y.pos().y, kPinkTop + kCentreAboveRoad, 0.15f);
    EXPECT_NEAR(y.x(), 138.6f, 0.3f);
}

TEST(CardumpLifts, TheCraneLiftTakesTheForkliftDownOpensTheDoorsAndReturnsEmpty) {
    Yard y;
    engine::GameObject& crane = *y.mgr->elevater_Diaoche;
    engine::GameObject& guard = *crane.transform().child(0);
    y.place(120.5f, kHallY);
    y.markNow();
    y.mgr->OnCraneTurnDown();
    EXPECT_TRUE(y.mgr->m_doorsLocked);
    // The crane opens both doors without a tap, so it has to switch off the barriers of both, the
    // same set that clearHallBarriers covers.
    for (size_t i : {1u, 2u}) EXPECT_FALSE(y.mgr->m_stopChaches[i]->gameObject().activeSelf());
    for (auto& z : y.mgr->m_stopChaches_Reverse) EXPECT_FALSE(z->gameObject().activeSelf());
    y.h.step(2);
    EXPECT_TRUE(guideRemoved(y, 3) && guideRemoved(y, 6));
    EXPECT_EQ(y.fork->transform().parent(), &crane);
    EXPECT_GT(slabOf(y, 0).transform().localPosition().y, 9) << "both doors rise";
    EXPECT_GT(slabOf(y, 1).transform().localPosition().y, 9);
    y.h.step(2.1);  // past 0.5 + 3.5 s
    EXPECT_EQ(y.fork->transform().parent(), nullptr);
    // Both calls must be false: the crane and its guard each have a collider off, and the
    // forklift, already unparented, stays below while the platform rises.
    EXPECT_FALSE(collidersOn(crane) || collidersOn(guard)) << "off on the way up";
    EXPECT_NEAR(y.pos().y, kLowY + kCentreAboveRoad, 0.2f);
    EXPECT_FALSE(y.fork->inputSubscribed);
    // 4.6 s since the start, just past the 4.5 s at which the input returns; the check before it
    // was made at 4.1 s.
    y.h.step(0.5);
    EXPECT_TRUE(y.fork->inputSubscribed) << "back at 4.5 s";
    EXPECT_NEAR(y.mgr->elevater_Pink->transform().localPosition().y, -10.5f, 1e-3)
        << "the pink lift came down";
    y.h.step(2.5);
    EXPECT_NEAR(crane.transform().localPosition().y, 6.32f, 1e-3);
    EXPECT_TRUE(collidersOn(crane) && collidersOn(guard));
    EXPECT_NEAR(y.pos().y, kLowY + kCentreAboveRoad, 0.2f) << "left at the bottom";
}

TEST(CardumpBridges, ThePinkBridgeClosesOnce) {
    Yard y;
    engine::GameObject& left = *y.mgr->pinkBridges[0];
    engine::GameObject& right = *y.mgr->pinkBridges[1];
    y.markNow();
    y.mgr->RepairPinkBridge();
    y.h.step(1.1);
    EXPECT_NEAR(left.transform().signedAngleZ(), 0, 0.5f);
    EXPECT_NEAR(right.transform().signedAngleZ(), 0, 0.5f);
    // The bridge is already closed at angle 0, so a repeated turn would show as an angle away from
    // 0 or as a second sound.
    y.mgr->RepairPinkBridge();
    y.h.step(1.1);
    EXPECT_NEAR(left.transform().signedAngleZ(), 0, 0.5f) << "a second entry turns nothing";
    EXPECT_EQ(y.playedCount("hall_bridge_metal"), 1u);
}

TEST(CardumpBridges, TheBrokenBridgeDropsItsPlanksOneByOneAndOnlyOnce) {
    Yard y;
    engine::GameObject& bridge = *y.mgr->suiqiao;
    const size_t planks = bridge.transform().childCount();
    // Planks 0 to 3 are read by index below.
    ASSERT_GE(planks, 4u);
    // Null until the plank is dropped, since a plank gets its body only when its turn comes.
    const auto body = [&](size_t k) {
        return bridge.transform().child(k)->getComponent<engine::Rigidbody2D>();
    };
    y.mgr->OnBrokenBridge();
    y.h.frames(1);
    EXPECT_TRUE(body(0));
    EXPECT_EQ(bridge.transform().child(0)->layer(), 15);
    EXPECT_FALSE(body(3));
    // The first collapse is still under way here, with plank 3 not yet loose; a second run would
    // give planks a second body, which the count of exactly one rules out.
    y.mgr->OnBrokenBridge();  // entered again
    y.h.step(0.8);
    EXPECT_TRUE(body(3));
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(bridge.transform().child(k)->getComponents<engine::Rigidbody2D>().size(), 1u) << k;
    EXPECT_TRUE(y.mgr->bridgeCollapsed());
    EXPECT_GT(slabOf(y, 0).transform().localPosition().y, 0) << "door 0 opens";
    // About 2.1 s after the start, plank 0 has passed its 2 s and is off, while the last plank,
    // dropped later, is still active.
    y.h.step(1.3);  // plank 0: 2 s after it fell
    EXPECT_FALSE(bridge.transform().child(0)->activeSelf());
    EXPECT_TRUE(bridge.transform().child(planks - 1)->activeSelf());
}

TEST(CardumpBridges, AfterTheFallOnlyTheFirstContactSoundsACrash) {
    Yard y;
    y.place(40, kYardY);
    y.fork->SetInHall(false);
    y.mgr->OnFallFromBrokenBridge();
    y.h.step(1);  // the driver's own late crash reaction is not the contact's
    y.markNow();
    for (int drop = 0; drop < 2; ++drop) {
        // Each pass lifts the forklift 2.5 above its yard position and leaves 1.2 s for it to
        // land, giving two separate contacts.
        y.fork->transform().setPosition({40, kYardY + 2.5f, 0});
        y.h.step(1.2);
    }
    size_t crashes = 0;
    // Any of the three variants may be the one played, so their counts are added up.
    for (const char* c : {"crash_wall1", "crash_wall2", "crash_wall3"}) crashes += y.playedCount(c);
    EXPECT_EQ(crashes, 1u);
    EXPECT_EQ(y.fork->gameObject().getComponent<game::Collider2DEvent>(), nullptr) << "the relay is gone";
}
