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

    const double gameOver = h.trace().firstTime("log", {{"text", "Game Over"}});
    ASSERT_GT(gameOver, 0) << "no \"Game Over\"";
    const double cheer = h.trace().firstTime("sound_play", {{"clip", "victory"}});
    const double analytics = h.trace().firstTime("analytics", {{"name", "EndExpCarDump"}});
    const double request = h.trace().firstTime("scene_load_request",
                                               {{"scene", "title"}, {"type", "LoadingCacheStreamFadeAsync"}});
    EXPECT_NEAR(cheer - gameOver, 2, 0.05) << "the celebration";
    EXPECT_NEAR(analytics - gameOver, 2, 0.05) << "EndExp";
    EXPECT_NEAR(request - gameOver, 2, 0.05) << "the load of title";
    ASSERT_TRUE(h.runUntilScene("title", 15));
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}
