// The scrap-yard drive played on its own by its automated player, from the start point to the
// request of the end scene.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(CardumpPlay, ThePlayerDrivesFromTheStartToTheEndTrigger) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("cardump"));
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 600));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "EndExpcardump"}}));
    EXPECT_TRUE(h.trace().contains("scene_load_request", {{"scene", "cardumpend"}}));
    const auto errors = h.trace().logTexts("error");
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Every blocker of the road was cleared by a tap on the way.
    for (const char* sound :
         {"wheel_fly", "tyre_into_water", "stone_wall_up", "truck_leave", "wood_box", "lift_down",
          "purple_lift", "hall_bridge_metal", "stone_break_three", "music_win"})
        EXPECT_TRUE(h.trace().contains("sound_play", {{"clip", sound}})) << sound;
}
