// The snowfield's paper-pulping game played on its own by its automated player: it ends with the
// celebration, the end analytics event and one load of "title", which then becomes active.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/harness.h"

namespace {

using engine::autoplay::Pilot;

TEST(SnowfieldendrecyclePlay, ThePlayerFinishesThePaperGame) {
    engine::autoplay::PilotGoal goal;
    goal.leaveFirstScene = true;
    goal.exitWhenDone = false;
    goal.printProgress = false;
    testsupport::Harness h(
        {.extraInstallers = {engine::autoplay::pilotInstaller(goal)}, .watchdogSeconds = 300});
    ASSERT_TRUE(h.loadScene("snowfieldendrecycle"));
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 200));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_EQ(h.trace().count("sound_play", {{"clip", "victory"}}), 1u) << "one celebration";
    EXPECT_EQ(h.trace().count("analytics", {{"name", "EndExpSnowField"}}), 1u);
    EXPECT_EQ(h.events("scene_load_request").size(), 1u);
    EXPECT_TRUE(h.trace().contains("scene_load_request",
                                   {{"scene", "title"}, {"type", "LoadingCacheStreamFadeAsync"}}));
    ASSERT_TRUE(h.runUntilScene("title", 15));
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}

}  // namespace
