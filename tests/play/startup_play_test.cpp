// The start-up road's automated players, each on its own: the first scene, the start movie, the
// title and the choice screen finish by finger input and ask for the next scene.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "engine/data/scene_loader.h"
#include "support/harness.h"

namespace {

using engine::autoplay::Pilot;

TEST(StartupPlay, EachPlayerFinishesItsSceneAndAsksForTheNext) {
    struct Case {
        const char* scene;
        const char* next;
        const char* type;
        double bound;
    };
    for (Case c : {Case{"splash", "logo", "StreamAsync", 8}, Case{"logo", "title", "StreamFadeAsync", 8},
                   Case{"title", "choose", "LoadingCacheStreamFadeAsync", 12},
                   Case{"choose", "cardump", "LoadingCacheStreamFadeAsync", 10}}) {
        SCOPED_TRACE(c.scene);
        engine::autoplay::PilotGoal goal;
        goal.leaveFirstScene = true;
        goal.exitWhenDone = false;
        goal.printProgress = false;
        goal.options["level"] = "cardump";
        testsupport::Harness h({.extraInstallers = {engine::autoplay::pilotInstaller(goal)}});
        ASSERT_TRUE(h.loadScene(c.scene));
        const size_t m = h.trace().size();
        ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, c.bound));
        if (std::string(c.scene) == "choose" && !h.runtime().scenes().exists(c.next)) {
            // Until the level's drive exists the player says so instead of hanging.
            EXPECT_TRUE(Pilot::current()->failed());
            EXPECT_NE(Pilot::current()->failure().find("\"cardump\" has no scene"), std::string::npos)
                << Pilot::current()->failure();
            continue;
        }
        EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
        auto reqs = h.events("scene_load_request", m);
        ASSERT_FALSE(reqs.empty());
        EXPECT_EQ(reqs[0]["scene"], c.next);
        EXPECT_EQ(reqs[0]["type"], c.type);
        EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
    }
}

}  // namespace
