// The snowfield's paper-pulping game played on its own by its automated player: it stirs three
// turns and cranks the spool wheel with its fingers; "GameOver" comes once, the celebration, the
// end analytics event and the one load of "title" follow 2 s later, and "title" becomes active.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/scene_player.h"

namespace {

using engine::autoplay::Pilot;

TEST(SnowfieldendrecyclePlay, ThePlayerStirsAndWindsThePaperAndTheGameEndsOnce) {
    testsupport::Harness h(testsupport::scenePlayerOptions(300));
    ASSERT_TRUE(h.loadScene("snowfieldendrecycle"));
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 200));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_EQ(h.trace().count("log", {{"text", "GameOver"}}), 1u);
    EXPECT_EQ(h.trace().count("sound_play", {{"clip", "victory"}}), 1u) << "one celebration";
    EXPECT_EQ(h.trace().count("analytics", {{"name", "EndExpSnowField"}}), 1u);
    EXPECT_EQ(h.events("scene_load_request").size(), 1u);
    const double over = h.trace().firstTime("log", {{"text", "GameOver"}});
    EXPECT_NEAR(h.trace().firstTime("sound_play", {{"clip", "victory"}}) - over, 2, 0.05);
    EXPECT_NEAR(h.trace().firstTime("scene_load_request",
                                    {{"scene", "title"}, {"type", "LoadingCacheStreamFadeAsync"}}) -
                    over,
                2, 0.05);
    ASSERT_TRUE(h.runUntilScene("title", 15));
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}

}  // namespace
