// The bottle recycling game's automated player on its own: it holds the push and fire buttons and
// taps the injectors until the machine is empty; the game ends with "Game Over", 3 s later the
// celebration and the end analytics, and "title" 7 s after "Game Over", with nothing logged as an
// error.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(BottleRecyclePlay, PlayerFinishesTheBottleGame) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("businesszoneendrecycle"));
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 160));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    const double gameOver = h.trace().firstTime("log", {{"text", "Game Over"}});
    ASSERT_GT(gameOver, 0) << "no \"Game Over\"";
    EXPECT_NEAR(h.trace().firstTime("sound_play", {{"clip", "victory"}}) - gameOver, 3, 0.05)
        << "the celebration";
    EXPECT_NEAR(h.trace().firstTime("analytics", {{"name", "EndExpBusinessZone"}}) - gameOver, 3, 0.05);
    EXPECT_NEAR(h.trace().firstTime("scene_load_request",
                                    {{"scene", "title"}, {"type", "LoadingCacheStreamFadeAsync"}}) -
                    gameOver,
                3, 0.05);
    // The load starts 7 s after "Game Over"; the "Loading" scene comes once the fade to white is done.
    const double loading = h.trace().firstTime("scene_loaded", {{"scene", "Loading"}}) - gameOver;
    EXPECT_GE(loading, 7);
    EXPECT_LE(loading, 7.5);
    ASSERT_TRUE(h.runUntilScene("title", 15));
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}
