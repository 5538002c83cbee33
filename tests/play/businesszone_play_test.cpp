// The street-sweeper drive played on its own by its automated player, from the start point to the
// request of the end scene, with every cleaning job done on the way.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "game/levels/businesszone/scene2_cleaning.h"
#include "game/levels/businesszone/scene2_manager.h"
#include "game/vehicles/saodiche_controller.h"
#include "support/scene_player.h"

using engine::autoplay::Pilot;

TEST(BusinesszonePlay, ThePlayerCleansTheStreetAndReachesTheEndTrigger) {
    testsupport::Harness h(testsupport::scenePlayerOptions());
    ASSERT_TRUE(h.loadScene("businesszone"));
    auto* mgr = engine::FindObjectOfType<game::Scene2Manager>();
    auto* sweeper = engine::FindObjectOfType<game::SaodicheController>();
    ASSERT_TRUE(mgr && sweeper);
    ASSERT_TRUE(h.runUntilEvent("analytics", {{"name", "EndExpbusinesszone"}}, 600, 0))
        << Pilot::current()->failure();
    // What the child leaves behind: a clean street.
    for (const char* spot : {"shuizi1", "Kele", "Bingqilin", "Luoye", "BadApple", "shuizi"})
        EXPECT_EQ(engine::Find(spot), nullptr) << spot << " is still in the street";
    EXPECT_FALSE(sweeper->bus->activeSelf()) << "the washed bus drove away";
    EXPECT_EQ(mgr->leaves->transform().childCount(), 0u) << "every fallen leaf was swept up";
    engine::GameObject* coneHolder = mgr->m_xiangguo->transform().parent();
    EXPECT_TRUE(coneHolder && coneHolder->name() == "Intake") << "the pine cone was collected";
    EXPECT_GT(sweeper->transform().position().x, 330) << "at the end of the upper street";
    ASSERT_TRUE(h.runUntil([] { return Pilot::current()->finished(); }, 5));
    EXPECT_FALSE(Pilot::current()->failed()) << Pilot::current()->failure();
    EXPECT_TRUE(h.trace().contains("scene_load_request", {{"scene", "businesszoneend"}}));
    const auto errors = h.trace().logTexts("error");
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Every set piece of the road ran on the way.
    for (const char* sound : {"music_win", "bridge_break_up", "lift_up", "clean_car", "pineal_absorb",
                              "flyer1", "paper_in1", "linght", "spider_up", "leaves", "Ferris_in", "rabbit"})
        EXPECT_TRUE(h.trace().contains("sound_play", {{"clip", sound}})) << sound;
}
