// The yard's cycles as the child sees them: the hammer vehicle delivering and leaving, when
// taps and the tap hint come, the crane carrying a block over the crusher where it falls apart,
// taps that must do nothing, the camera coming back over the blocks, and the end after four.
#include <cmath>

#include "engine/core/log.h"
#include "game/vehicles/chuiche_controller.h"
#include "levels/buildingruinsend/crusher_yard_fixture.h"

using namespace yardtest;

// Plays the yard from its scene file on the harness clock and compares positions, flags and trace
// events with fixed moments. The intro opens tapEnabled; a tap on a block closes it, sets
// currentPiece and starts the crane, which drops the block over the crusher. A cycle ends when
// none of the block's parts are waiting, and cycleNumber goes up. Step lengths add up within a
// test, so changing one shifts the checks after it.
TEST(CrusherYardCycle, IntroDeliversThenTapsThenTheHint) {
    Yard y;
    engine::GameObject& vehicle = y.m->m_chuiche->gameObject();
    const float startX = vehicle.transform().position().x;
    ASSERT_TRUE(y.h.runUntil([&] { return y.now() >= 4.8; }, 6));
    EXPECT_NEAR(vehicle.transform().position().x, Scene3EndManager::kDeliverX, 0.3f)
        << "stopped by the blocks";
    EXPECT_GT(vehicle.transform().position().x, startX + 8) << "it drove in";

    // Stops at about 8.2 s, 0.1 before taps open, so the tap on Piece1 lands while the intro still
    // runs. The wait after it allows up to about 8.6 s, but the time check accepts only 8.2 to
    // 8.4.
    ASSERT_TRUE(y.h.runUntil([&] { return y.now() >= kTapsFrom - 0.1; }, 4));
    EXPECT_FALSE(y.m->tapEnabled);
    ASSERT_TRUE(y.h.tap(y.block("Piece1")));
    EXPECT_EQ(y.m->currentPiece.get(), nullptr) << "a tap before the intro ends does nothing";
    ASSERT_TRUE(y.h.runUntil([&] { return y.m->tapEnabled; }, 0.4));
    EXPECT_NEAR(y.now(), kTapsFrom, 0.1);
    EXPECT_NEAR(y.cameraX(), Scene3EndManager::kCameraAtBlocks, 1e-3f);
    EXPECT_LT(vehicle.transform().position().x, Scene3EndManager::kDeliverX - 3) << "it is leaving";

    EXPECT_EQ(y.m->m_fingerGuideMgr->LiveGuide(Scene3EndManager::kTapBlockHint), nullptr);
    ASSERT_TRUE(y.h.runUntil([&] { return y.m->m_fingerGuideMgr->LiveGuide(0) != nullptr; }, 2));
    EXPECT_NEAR(y.now(), 9.5, 0.1);
}

TEST(CrusherYardCycle, ATapBeforeTheHintKeepsItAway) {
    Yard y;
    y.toTaps();
    ASSERT_TRUE(y.h.tap(y.block("Piece3")));
    // The tap comes at about 8.3 s and the hint would be due at 9.5 s, so waiting until about 11.3
    // s goes well past it.
    y.h.step(3);
    EXPECT_EQ(y.m->m_fingerGuideMgr->LiveGuide(Scene3EndManager::kTapBlockHint), nullptr);
}

TEST(CrusherYardCycle, TheCraneCarriesTheBlockOverTheCrusherWhereItFallsApart) {
    Yard y;
    y.toTaps();
    engine::GameObject& block = y.block("Piece2");
    engine::GameObject& hand = *y.m->hand;
    const engine::Vec3 start = block.transform().position();
    const size_t mark = y.h.trace().size();
    ASSERT_TRUE(y.h.tap(block));
    EXPECT_EQ(y.count("sound_play", {{"clip", "catch_ship_d"}}, mark), 1);
    EXPECT_FALSE(y.m->tapEnabled) << "no second block while the crane works";

    y.h.step(1.0);
    EXPECT_NEAR(hand.transform().position().x, start.x, 0.05f) << "the hand is over the block";
    y.h.step(3.0);  // gripped and lifted
    EXPECT_EQ(block.transform().parent(), hand.transform().child(0));
    EXPECT_GT(block.transform().position().y, start.y + 3) << "lifted off the rack";
    // The lift is straight up: x must still be the start value 4 s after the tap, and the next 2 s
    // carry the block sideways.
    EXPECT_NEAR(block.transform().position().x, start.x, 0.05f);

    // A tap on another block while the crane works, and one on a thing without the tag: nothing.
    ASSERT_TRUE(y.h.tap(y.block("Piece1")));
    ASSERT_TRUE(y.h.tap("Rack"));
    EXPECT_EQ(y.m->currentPiece.get(), &block);

    y.h.step(2.0);
    EXPECT_NEAR(block.transform().position().x, Scene3EndManager::kHandOverCrusher, 0.1f)
        << "over the crusher";
    y.h.step(0.1);  // let go; a second later it breaks
    EXPECT_EQ(block.transform().parent(), nullptr);
    EXPECT_NE(Yard::body(block), nullptr);
    const float rotorStart = y.m->crasher->transform().localEulerAngles().z;
    y.h.step(1.0);
    EXPECT_EQ(Yard::body(block), nullptr) << "the block itself is gone";
    y.h.step(0.3);
    // The remainder folds the difference into -180 to 180, so passing 360 does no harm: from 350
    // to 20 the raw difference is -330 and the result 30. A turn beyond a half circle reads
    // smaller, 200 as 160, so the time between the two readings matters.
    const float turned =
        std::abs(std::remainder(y.m->crasher->transform().localEulerAngles().z - rotorStart, 360.0f));
    EXPECT_GT(turned, 30) << "the crusher's rotor is turning";
    int loose = 0;
    for (auto& c : block.children()) loose += Yard::body(*c) && !Yard::body(*c)->isKinematic();
    EXPECT_EQ(loose, static_cast<int>(block.children().size())) << "every part falls on its own";
    y.h.step(2.2);
    // Here lowest follows y and highest follows x, so they end as the furthest down and the
    // furthest right, possibly of two different parts.
    float lowest = 99, highest = -99;
    for (auto& c : block.children()) {
        lowest = std::min(lowest, c->transform().position().y);
        highest = std::max(highest, c->transform().position().x);
    }
    EXPECT_LT(lowest, -1.2f) << "the parts came down onto the belt";
    EXPECT_GT(highest, Scene3EndManager::kHandOverCrusher) << "and ride on to the right";
}

// A block with nothing to sort ends its cycle at the first check, while the crane is still at
// work; the camera must still end over the blocks, and the next block is fetched whole.
TEST(CrusherYardCycle, ABlockWithNothingToSortEndsItsCycleAndTheCameraComesBack) {
    Yard y;
    y.toTaps();
    engine::GameObject& empty = y.block("Piece3");
    // The helper waiting() picks parts by name, so renaming them leaves the block with none to
    // sort. It returns its own list of pointers, which the renaming does not disturb.
    for (auto* p : Yard::waiting(empty)) p->gameObject().setName("Scrap");
    ASSERT_TRUE(y.h.tap(empty));
    y.h.step(6.1);
    EXPECT_EQ(y.m->cycleNumber, 2) << "ended at the first check";
    EXPECT_FALSE(y.m->tapEnabled) << "the crane still holds the block";
    // Taps open later than the cycle ends, between 6.1 and 7.3 s after the tap: an ended cycle
    // alone must not free the crane.
    ASSERT_TRUE(y.h.runUntil([&] { return y.m->tapEnabled; }, 1.2));
    y.h.step(6);
    EXPECT_NEAR(y.cameraX(), Scene3EndManager::kCameraAtBlocks, 1e-3f)
        << "the long pan to the box does not win";

    engine::GameObject& next = y.block("Piece1");
    const float nextX = next.transform().position().x;
    ASSERT_TRUE(y.h.tap(next));
    y.h.step(1.0);
    EXPECT_NEAR(y.m->hand->transform().position().x, nextX, 0.05f);
    y.h.step(3.0);
    EXPECT_EQ(next.transform().parent(), y.m->hand->transform().child(0)) << "gripped";
}

TEST(CrusherYardCycle, FourCyclesThenOneGameOverAndTheLoad) {
    Yard y;
    for (const char* name : {"Piece1", "Piece2", "Piece3", "Piece4"}) {
        y.toTaps();
        ASSERT_NO_FATAL_FAILURE(y.breakBlock(name));
        ASSERT_NO_FATAL_FAILURE(y.sortAll(y.block(name)));
        // After the fourth block taps must stay closed, so waiting for tapEnabled would time out.
        if (std::string(name) != "Piece4") {
            ASSERT_TRUE(y.h.runUntil([&] { return y.m->tapEnabled; }, 3)) << name;
            y.h.step(2.1);
            EXPECT_NEAR(y.cameraX(), Scene3EndManager::kCameraAtBlocks, 1e-3f) << name;
        }
    }
    ASSERT_TRUE(y.h.runUntilLog("Game Over", 3, 0));
    y.h.step(1);
    EXPECT_EQ(y.count("log", {{"text", "Game Over"}}), 1);
    EXPECT_EQ(y.count("analytics", {{"name", "EndExpbuildingruinsend"}}), 1);
    EXPECT_EQ(y.count("scene_load_request",
                      {{"scene", "buildingruinsendrecycle"}, {"type", "LoadingCacheStreamFadeAsync"}}),
              1);
    EXPECT_FALSE(y.m->tapEnabled) << "a fifth tap is never taken";
    // Counting starts at 1 and each ended cycle adds one, so four blocks give 5.
    EXPECT_EQ(y.m->cycleNumber, 5);
}
