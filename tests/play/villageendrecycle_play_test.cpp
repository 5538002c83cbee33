// The waste-to-energy plant played on its own by its automated player: two bags dragged into the
// furnace and burnt with the fire button, then the boiling, "Game Over" 6 s after it starts, and
// the celebration with the load of "title" (4 s delay) 9 s after it starts.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/scene_player.h"

namespace {

using engine::autoplay::Pilot;

TEST(VillageendrecyclePlay, ThePlayerBurnsBothBagsAndTheGameReturnsToTheTitle) {
    testsupport::Harness h(testsupport::scenePlayerOptions(300));
    ASSERT_TRUE(h.loadScene("villageendrecycle"));
    const size_t m = h.trace().size();
    ASSERT_TRUE(h.runUntil(
        [&] {
            return h.trace().contains("sound_play", {{"clip", "hot_water_loop"}}, m);
        },
        90));
    const double boil = h.time();
    ASSERT_TRUE(h.runUntil([&] { return h.trace().contains("log", {{"text", "Game Over"}}, m); }, 8));
    EXPECT_NEAR(h.time() - boil, 6, 0.1);
    ASSERT_TRUE(h.runUntil([&] { return !h.events("scene_load_request", m).empty(); }, 5));
    EXPECT_NEAR(h.time() - boil, 9, 0.1);
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 10));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    ASSERT_GE(Pilot::current()->visits().size(), 2u);
    EXPECT_GE(Pilot::current()->visits().back().time - (boil + 9), 4 - 0.05) << "the title waits its 4 s";
    h.frames(2);
    const auto loads = h.events("scene_load_request", m);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].value("scene", ""), "title");
    EXPECT_EQ(loads[0].value("type", ""), "LoadingCacheStreamFadeAsync");
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "EndExpVillageEnd"}}, m));
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}

}  // namespace
