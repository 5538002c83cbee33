// The snowfield's end scene played on its own by its automated player: the scene ends with the
// load of the recycling scene, once, and nothing is logged as an error.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/harness.h"

namespace {

using engine::autoplay::Pilot;

TEST(SnowfieldendPlay, ThePlayerReachesTheRecyclingScene) {
    engine::autoplay::PilotGoal goal;
    goal.leaveFirstScene = true;
    goal.exitWhenDone = false;
    goal.printProgress = false;
    testsupport::Harness h({.extraInstallers = {engine::autoplay::pilotInstaller(goal)}, .watchdogSeconds = 300});
    ASSERT_TRUE(h.loadScene("snowfieldend"));
    const size_t m = h.trace().size();
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 120));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    h.frames(2);  // the scene's own clean-up reports its exit
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "Enter_snowfieldend"}}));
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "Exit_snowfieldend"}}, m));
    EXPECT_TRUE(h.trace().contains("scene_load_request",
                                   {{"scene", "snowfieldendrecycle"}, {"type", "LoadingCacheStreamFadeAsync"}}, m));
    EXPECT_EQ(h.events("scene_load_request", m).size(), 1u);
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}

}  // namespace
