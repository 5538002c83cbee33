// The garbage-truck drive played on its own by its automated player: from the start point over the
// grass mat and the bridge, past the tree and the purple dinosaur's box, through the waterfall valley
// and past the shack and the crocodile's river to the request of the end scene.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "game/levels/village/scene4_manager.h"
#include "game/vehicles/lajiche_controller.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(VillagePlay, ThePlayerEmptiesBothBinsOpensTheTreasureAndReachesTheEndTrigger) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("village"));
    auto* mgr = engine::FindObjectOfType<game::Scene4Manager>();
    ASSERT_NE(mgr, nullptr);
    engine::Handle<game::Scene4Manager> mgrH(mgr);
    float lowest = 0, farthest = 0;
    int subscriptionsAtTheEnd = -1;
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (mgrH) {
                const engine::Vec3 at = mgrH->m_lajiche->transform().position();
                lowest = std::min(lowest, at.y);
                farthest = std::max(farthest, at.x);
                if (mgrH->ended() && subscriptionsAtTheEnd < 0)
                    subscriptionsAtTheEnd = mgrH->tapSubscriptions();
            }
            return Pilot::current()->finished();
        },
        600));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_LT(lowest, -19) << "the truck drove down through the waterfall valley";
    EXPECT_GT(farthest, 390) << "and on to the end of the road";
    EXPECT_EQ(subscriptionsAtTheEnd, 1) << "every tap the truck took away came back exactly once";
    // The set pieces of the road were passed: mat, bridge, tree, the dinosaur's box (emptied),
    // the treasure box, the box car, the windmills, the crocodile and the win.
    for (const char* sound :
         {"bgm_level2", "ground_up", "stone_break", "wood_tree", "purple_dino", "purple_jump", "dustbin",
          "open_box", "collect_coin", "truck_go", "water_fall", "windmill_in", "crocodile_out", "music_win"})
        EXPECT_TRUE(h.trace().contains("sound_play", {{"clip", sound}})) << sound;
    size_t emptied = 0;
    for (const auto& e : h.trace().events("sound_play")) emptied += e.value("clip", "") == "dustbin";
    EXPECT_EQ(emptied, 2u) << "the roadside bin and the dinosaur's box were both emptied into the truck";
    EXPECT_TRUE(h.trace().contains("analytics", {{"name", "EndExpvillage"}}));
    EXPECT_TRUE(h.trace().contains("scene_load_request",
                                   {{"scene", "villageend"}, {"type", "LoadingCacheStreamFadeAsync"}}));
    const auto errors = h.trace().logTexts("error");
    EXPECT_TRUE(errors.empty()) << errors.front();
}
