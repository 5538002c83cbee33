// The scrap-car press played on its own by its automated player: choose, strip, press, and the
// scene ends with "GameOver", its analytics and the load of the recycling scene.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/scene_player.h"

namespace {

using engine::autoplay::Pilot;

TEST(CardumpendPlay, ThePlayerChoosesStripsAndPressesTheCar) {
    testsupport::Harness h(testsupport::scenePlayerOptions(300));
    ASSERT_TRUE(h.loadScene("cardumpend"));
    const size_t m = h.trace().size();
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 100));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    h.frames(2);  // the scene's own clean-up reports its exit
    EXPECT_TRUE(h.trace().contains("log", {{"text", "GameOver"}}, m));
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "Enter_cardumpend"}}));
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "Exit_cardumpend"}}, m));
    EXPECT_TRUE(h.trace().contains(
        "scene_load_request", {{"scene", "cardumpendrecycle"}, {"type", "LoadingCacheStreamFadeAsync"}}, m));
    EXPECT_EQ(h.events("scene_load_request", m).size(), 1u);
    EXPECT_FALSE(Pilot::current()->errorLogged()) << Pilot::current()->firstError();
}

}  // namespace
