// The recycling plant played on its own by its automated player: three piles chosen, smashed and
// sorted with the magnet crane, then "Game Over", the end analytics and the load of the next scene
// at once.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "game/levels/villageend/scene4_end_manager.h"
#include "game/vehicles/user_input.h"
#include "support/scene_player.h"

namespace {

using engine::autoplay::Pilot;

TEST(VillageendPlay, ThePlayerSortsThreePilesAndTheSceneHandsOver) {
    testsupport::Harness h(testsupport::scenePlayerOptions(300));
    ASSERT_TRUE(h.loadScene("villageend"));
    const size_t m = h.trace().size();
    auto* mgr = engine::FindObjectOfType<game::Scene4EndManager>();
    ASSERT_NE(mgr, nullptr);
    engine::Handle<game::UserInput> input(mgr->getComponent<game::UserInput>());
    ASSERT_TRUE(h.runUntil([&] { return h.trace().contains("log", {{"text", "Game Over"}}, m); }, 200));
    EXPECT_EQ(mgr->pileNumber(), 4);
    EXPECT_FALSE(input->fingerDown->enabled()) << "the magnet can no longer be grabbed";
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 5));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    h.frames(2);
    EXPECT_TRUE(h.trace().contains("log", {{"text", "Game Over"}}, m));
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "EndExpvillageend"}}, m));
    const auto loads = h.events("scene_load_request", m);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].value("type", ""), "LoadingCacheStreamFadeAsync");
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}

}  // namespace
