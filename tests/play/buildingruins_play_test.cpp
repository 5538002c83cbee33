// The ruins drive played on its own by its automated player: from the start point over the
// barricade, down on the lift and through the ruins to the request of the end scene. (The soak of
// tests/play/main_road_test.cpp plays the level lap after lap in one process.)
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/autoplay/pilot.h"
#include "game/levels/buildingruins/scene3_manager.h"
#include "game/vehicles/chuiche_controller.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(BuildingruinsPlay, ThePlayerRidesTheLiftAndReachesTheEndTrigger) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("buildingruins"));
    auto* car = engine::FindObjectOfType<game::ChuicheController>();
    ASSERT_NE(car, nullptr);
    float lowest = 0, farthest = 0;
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (Pilot::current()->finished()) return true;
            if (car && engine::FindObjectOfType<game::ChuicheController>() == car) {
                lowest = std::min(lowest, car->transform().position().y);
                farthest = std::max(farthest, car->transform().position().x);
            }
            return false;
        },
        600));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_LT(lowest, -20) << "the hammer came down on the lift";
    EXPECT_GT(farthest, 370) << "and drove through the ruins to the end";
    for (const char* sound : {"music_win", "lift_strat", "lift_down_four", "wood_crach", "bgm_level1"})
        EXPECT_TRUE(h.trace().contains("sound_play", {{"clip", sound}})) << sound;
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "EndExpbuildingruins"}}));
    EXPECT_TRUE(h.trace().contains("scene_load_request", {{"scene", "buildingruinsend"}}));
    const auto errors = h.trace().logTexts("error");
    EXPECT_TRUE(errors.empty()) << errors.front();
}
