// The tyre recycling game's automated player on its own: it carries the three tyres into the
// mixer and closes the lid with its fingers; the game ends with "Game Over", the celebration, the
// end analytics event and the load of "title", and nothing is logged as an error.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "engine/data/scene_loader.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(RecyclePlay, PlayerFinishesTheTyreGame) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("cardumpendrecycle"));
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 130));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();

    auto timeOf = [&](const std::string& event, const testsupport::Json& fields) {
        for (const auto& e : h.events(event))
            if (e.contains("t")) {
                bool match = true;
                for (auto& [k, v] : fields.items())
                    if (!e.contains(k) || e[k] != v) match = false;
                if (match) return e["t"].get<double>();
            }
        return -1.0;
    };
    const double gameOver = timeOf("log", {{"text", "Game Over"}});
    ASSERT_GT(gameOver, 0) << "no \"Game Over\"";
    const double cheer = timeOf("sound_play", {{"clip", "victory"}});
    const double analytics = timeOf("analytics", {{"name", "EndExpCarDump"}});
    const double request = timeOf("scene_load_request", {{"scene", "title"}, {"type", "LoadingCacheStreamFadeAsync"}});
    EXPECT_NEAR(cheer - gameOver, 2, 0.05) << "the celebration";
    EXPECT_NEAR(analytics - gameOver, 2, 0.05) << "EndExp";
    EXPECT_NEAR(request - gameOver, 2, 0.05) << "the load of title";
    ASSERT_TRUE(h.runUntilScene("title", 15));
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}
