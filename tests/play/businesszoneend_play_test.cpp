// The sorting hall played on its own by its automated player: it drags every food and plastic
// piece into its box, and the scene ends with "game over", its analytics and the load of the
// recycling scene.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "game/levels/businesszoneend/scene2_end_manager.h"
#include "support/scene_player.h"

namespace {

using engine::autoplay::Pilot;

TEST(BusinesszoneendPlay, ThePlayerSortsEveryPieceIntoItsBox) {
    testsupport::Harness h(testsupport::scenePlayerOptions(300));
    ASSERT_TRUE(h.loadScene("businesszoneend"));
    const size_t m = h.trace().size();
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 160));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    h.frames(2);
    EXPECT_TRUE(h.trace().contains("log", {{"text", "game over"}}, m));
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "EndExpbusinesszoneend"}}, m));
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "Exit_businesszoneend"}}, m));
    EXPECT_TRUE(h.trace().contains(
        "scene_load_request", {{"scene", "businesszoneendrecycle"}, {"type", "LoadingCacheStreamFadeAsync"}},
        m));
    EXPECT_EQ(h.events("scene_load_request", m).size(), 1u);
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}

}  // namespace
