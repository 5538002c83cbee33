// The celebration overlay made from its template: the timeline of sounds, review prompt and star
// burst, its final look, and the right-hand hint sprite that fades out on the vehicle's entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/skeleton_animation.h"
#include "engine/data/scene_file.h"
#include "engine/render/sprite_renderer.h"
#include "framework/framework_world.h"
#include "framework/level_services_fixture.h"
#include "game/framework/levelbase/ui_cheer.h"
#include "game/framework/scenery/trigger_controller.h"

using namespace fwtest;
using namespace lstest;

namespace {

// The game's own overlay template with its skeletons and sprites, copied into the test assets.
void copyOverlayAssets(World& w) {
    namespace fs = std::filesystem;
    const std::string src = std::string(DD_SOURCE_DIR) + "/assets/";
    for (const char* f :
         {"templates/UI/UI_Cheer.json", "skeletons/cheer_dino.json", "skeletons/cheer_star.json",
          "skeletons/cheer_line.json", "sprites/ui/backdrop.svg", "sprites/ui/light_rays.svg",
          "sprites/ui/star.svg", "sprites/dinos/stego_cheer.svg"}) {
        // copy_file does not create folders, so the nested ones under the test assets must be
        // there first.
        fs::create_directories(fs::path(w.assets() + "/" + f).parent_path());
        fs::copy_file(src + f, w.assets() + "/" + f, fs::copy_options::overwrite_existing);
    }
    // A template cached earlier would otherwise be used in place of the files just copied.
    engine::Templates::clearCache();
}

}  // namespace

TEST(CheerOverlay, TimelineFromTheTemplateAndItsFinalLook) {
    World w;
    copyOverlayAssets(w);
    for (const char* n : {"victory", "dino_year", "star"}) w.writeClip(n, 2.5);
    engine::GameObject* overlay = engine::Instantiate("UI/UI_Cheer");
    ASSERT_NE(overlay, nullptr);
    auto* cheer = overlay->getComponent<game::UI_Cheer>();
    ASSERT_NE(cheer, nullptr);
    // These fields are filled from references inside the template, so this fails if a name or id
    // there no longer matches the component.
    ASSERT_TRUE(cheer->m_skelJianlong && cheer->m_skelStar && cheer->m_skelLine && cheer->background);
    w.h().frames(1);
    EXPECT_EQ(cheer->m_skelStar->timeScale, 0) << "paused until the burst";
    EXPECT_EQ(cheer->background->color.a, 0);

    const size_t m = w.mark();
    // Event times in the trace count from the start of the world, so they are made relative to
    // this moment before being compared.
    const double t0 = w.h().time();
    cheer->PlayCheer();
    double starOnAt = -1;
    // Going one frame at a time catches the first frame in which the star skeleton runs; a single
    // long step would show only that it runs at the end.
    while (w.h().time() - t0 < 3) {
        w.h().frames(1);
        if (starOnAt < 0 && cheer->m_skelStar->timeScale == 1) starOnAt = w.h().time() - t0;
    }
    // (t, what) in order.
    std::vector<std::pair<double, std::string>> events;
    const auto& all = w.h().trace().all();
    // The mark is used as an index into the whole trace, which leaves out what was recorded before
    // PlayCheer.
    for (size_t i = m; i < all.size(); ++i) {
        const std::string ev = all[i].value("event", "");
        const double t = all[i].value("t", 0.0) - t0;
        if (ev == "sound_play") events.emplace_back(t, all[i].value("clip", ""));
        // The review prompt is recognised by its log line alone, so the text must match exactly.
        if (ev == "log" && all[i].value("text", "") == "CreatReviewView") events.emplace_back(t, "review");
    }
    const std::vector<std::pair<double, std::string>> expected = {
        {0, "victory"}, {0, "dino_year"}, {0.8, "review"}, {0.9, "star"}, {1.0, "star"}, {1.1, "star"}};
    // Stops the test on a different count, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].second, expected[i].second) << i;
        // An action runs on the first frame at or after its time, so it may be up to one frame
        // late: 0.8 s may show as about 0.817. The small extra covers rounding.
        EXPECT_NEAR(events[i].first, expected[i].first, 1.0 / 60 + 1e-6) << events[i].second;
    }
    EXPECT_NEAR(starOnAt, 0.8, 1.0 / 60 + 1e-6);
    const engine::Color bg = cheer->background->color;
    EXPECT_NEAR(bg.r, 0, 1e-5);
    EXPECT_NEAR(bg.a, 0.5f, 1e-5);
    for (auto* s : {cheer->m_skelJianlong.get(), cheer->m_skelStar.get(), cheer->m_skelLine.get()})
        EXPECT_TRUE(near(s->transform().localScale(), {50, 50, 50}));
    EXPECT_EQ(cheer->m_skelJianlong->currentAnimationName(0), "standby");
    ASSERT_TRUE(cheer->m_skelJianlong->GetCurrent(0));
    EXPECT_TRUE(cheer->m_skelJianlong->GetCurrent(0)->loop);
}

TEST(CheerRightButton, FadesInThenOutOnTheBodysEntryOnly) {
    World w;
    engine::GameObject* zoneObj = engine::CreateObject("Zone");
    auto* zone = zoneObj->addComponent<game::TriggerController>();
    // Created inactive so that the zone is already set when the component wakes; activating it
    // first would start it without one.
    engine::GameObject* btn = inactiveObject("RightBtn");
    auto* sprite = btn->addComponent<engine::SpriteRenderer>();
    sprite->color = {1, 1, 1, 0};
    btn->addComponent<game::UI_RightBtn>()->m_hideBtn = zone;
    btn->setActive(true);
    w.h().step(1.05);
    EXPECT_NEAR(sprite->color.a, 1, 1e-4);
    // The zone's handler is called directly, without physics. A wheel must not start the fade, and
    // 0.6 s would be enough to see it, as the real one is over within 0.55 s.
    zone->OnTriggerEnter2D(*colliderObject("FrontWheel"));
    w.h().step(0.6);
    EXPECT_NEAR(sprite->color.a, 1, 1e-4);
    zone->OnTriggerEnter2D(*colliderObject("BodyCollider"));
    w.h().step(0.55);
    EXPECT_NEAR(sprite->color.a, 0, 1e-4);
    // Only the alpha changes; the object itself stays switched on.
    EXPECT_TRUE(btn->activeSelf());
}
