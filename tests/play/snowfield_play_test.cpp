// The snow-plough drive played on its own by its automated player: from the start point through the
// piles, the car wash and the stuck car to the request of the end scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/levels/snowfield/scene5_manager.h"
#include "game/vehicles/chanxueche_controller.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(SnowfieldPlay, ThePlayerClearsTheRoadWashesThePloughAndReachesTheEndTrigger) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("snowfield"));
    auto* plough = engine::FindObjectOfType<game::ChanxuecheController>();
    engine::GameObject* stuck = engine::Find("StuckCar");
    ASSERT_TRUE(plough && stuck);
    const engine::Handle<game::ChanxuecheController> ploughHandle(plough);
    const engine::Handle<engine::GameObject> stuckCar(stuck);
    float farthest = 0, stuckFarthest = 0;
    ASSERT_TRUE(h.runUntil(
        [&] {
            // The scene may already have switched to the end scene in this frame.
            if (ploughHandle) farthest = std::max(farthest, ploughHandle->transform().position().x);
            if (stuckCar) stuckFarthest = std::max(stuckFarthest, stuckCar->transform().position().x);
            return Pilot::current()->finished();
        },
        600));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_GT(farthest, 280) << "the plough drove down to the end";
    EXPECT_GT(stuckFarthest, 255) << "and pushed the stuck car past the retreat marker";
    // Each set piece along the road was heard (a random pick counts with any of its clips).
    const std::vector<std::vector<std::string>> heard = {{"bgm_level1"},
                                                         {"train_rollby"},
                                                         {"ice_crack1"},
                                                         {"ice_crack3"},
                                                         {"gem_collect"},
                                                         {"mud_stop1", "mud_stop2", "mud_stop3"},
                                                         {"ice_crach1", "ice_crach2", "ice_crach3"},
                                                         {"tree_crash_sno"},
                                                         {"clean_bell"},
                                                         {"car_goose_sta"},
                                                         {"music_win"}};
    for (const auto& clips : heard)
        EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const std::string& c) {
            return h.trace().contains("sound_play", {{"clip", c}});
        })) << clips.front();
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "EndExpsnowfield"}}));
    const auto loads = h.events("scene_load_request");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].value("scene", ""), "snowfieldend");
    const auto errors = h.trace().logTexts("error");
    EXPECT_TRUE(errors.empty()) << errors.front();
}
