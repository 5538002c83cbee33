// The steel works' automated player on its own: every part into the pot, the lid, the melt and
// casting, the cuts until the mould is empty; "Game Over" once, then 6 s later the celebration,
// the end analytics event and one load of "title" with its 4 s delay.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(SteelWorksPlay, PlayerCastsAndCutsToTheEnd) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("buildingruinsendrecycle"));
    ASSERT_TRUE(h.runUntilLog("Game Over", 140))
        << (Pilot::current()->failed() ? Pilot::current()->failure() : "");
    const double gameOver = h.events("log").back()["t"].get<double>();
    ASSERT_TRUE(h.runUntilEvent("scene_load_request", {{"scene", "title"}}, 8, 0));
    auto firstTime = [&](const std::string& event, const testsupport::Json& fields) {
        for (const auto& e : h.events(event))
            if (testsupport::matchesFields(e, fields)) return e["t"].get<double>();
        return -1.0;
    };
    EXPECT_NEAR(firstTime("sound_play", {{"clip", "victory"}}) - gameOver, 6, 0.05) << "the celebration";
    EXPECT_NEAR(firstTime("analytics", {{"name", "EndExpBuildingRuins"}}) - gameOver, 6, 0.05);
    ASSERT_TRUE(h.runUntilEvent("scene_prepare", {}, 6, 0));
    EXPECT_NEAR(firstTime("scene_prepare", {}) - firstTime("scene_load_request", {{"scene", "title"}}),
                4 + 0.3, 0.05)
        << "the 4 s delay, then the loader's own 0.3 s";
    EXPECT_EQ(h.trace().count("log", {{"text", "Game Over"}}), 1u);
    EXPECT_EQ(h.trace().count("analytics", {{"name", "EndExpBuildingRuins"}}), 1u);
    EXPECT_EQ(h.trace().count("scene_load_request", {{"type", "LoadingCacheStreamFadeAsync"}}), 1u);
    ASSERT_TRUE(h.runUntilScene("title", 15));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}
