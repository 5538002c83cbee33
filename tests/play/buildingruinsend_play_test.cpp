// The crusher yard's automated player on its own: four blocks tapped, carried and broken, every
// metal and ship part sent to the iron box with a short tap; "Game Over" is logged once, the end
// analytics event follows, and the recycling scene is asked for once with its 2 s delay.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/levels/buildingruinsend/scene3_end_manager.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(CrusherYardPlay, PlayerSortsFourBlocksAndAsksForTheRecyclingGame) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("buildingruinsend"));
    auto* m = engine::FindObjectOfType<game::Scene3EndManager>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(h.runUntilLog("Game Over", 140))
        << (Pilot::current()->failed() ? Pilot::current()->failure() : "");
    EXPECT_EQ(m->cycleNumber, 5);
    ASSERT_TRUE(h.runUntilEvent("scene_load_request", {{"scene", "buildingruinsendrecycle"}}, 1, 0));
    ASSERT_TRUE(h.runUntilEvent("scene_prepare", {}, 3, 0));
    const auto requests = h.events("scene_load_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("type", ""), "LoadingCacheStreamFadeAsync");
    EXPECT_NEAR(h.events("scene_prepare").at(0)["t"].get<double>() - requests[0]["t"].get<double>(), 2 + 0.3,
                0.05)
        << "the 2 s delay, then the loader's own 0.3 s";
    EXPECT_EQ(h.trace().count("log", {{"text", "Game Over"}}), 1u);
    EXPECT_EQ(h.trace().count("analytics", {{"name", "EndExpbuildingruinsend"}}), 1u);
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}
