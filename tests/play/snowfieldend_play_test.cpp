// The snowfield's end scene played on its own by its automated player: it taps the snowball and
// sorts the nine pieces; the scene says "GameOver" once, logs its end analytics and asks for the
// recycling scene once, 2 s later, and nothing is logged as an error.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/scene_player.h"

namespace {

using engine::autoplay::Pilot;

TEST(SnowfieldendPlay, ThePlayerSortsEveryPieceAndTheSceneEndsOnce) {
    testsupport::Harness h(testsupport::scenePlayerOptions(300));
    ASSERT_TRUE(h.loadScene("snowfieldend"));
    const size_t m = h.trace().size();
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 120));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    h.frames(2);  // the scene's own clean-up reports its exit
    ASSERT_EQ(h.trace().count("log", {{"text", "GameOver"}}, m), 1u);
    double gameOverAt = -1, loadAt = -1;
    for (const auto& e : h.events("log", m))
        if (e.value("text", "") == "GameOver") gameOverAt = e.value("t", -1.0);
    for (const auto& e : h.events("scene_load_request", m)) loadAt = e.value("t", -1.0);
    EXPECT_NEAR(loadAt - gameOverAt, 2, 0.05) << "the load is asked for 2 s after \"GameOver\"";
    EXPECT_EQ(h.trace().count("analytics", {{"name", "EndExpSnowFieldEnd"}}, m), 1u);
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "Enter_snowfieldend"}}));
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "Exit_snowfieldend"}}, m));
    EXPECT_TRUE(
        h.trace().contains("scene_load_request",
                           {{"scene", "snowfieldendrecycle"}, {"type", "LoadingCacheStreamFadeAsync"}}, m));
    EXPECT_EQ(h.events("scene_load_request", m).size(), 1u);
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}

}  // namespace
