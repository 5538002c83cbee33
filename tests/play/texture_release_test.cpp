// What the game keeps of its pictures along a level's road with drawing, in both builds: once a
// child is back at "title", no picture of the level or its end scenes is held any more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/autoplay/pilot.h"
#include "engine/data/scene_loader.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "game/autoplay/autoplay_run.h"
#include "game/framework/managers/build_overrides.h"
#include "support/harness.h"

namespace {

using engine::autoplay::Pilot;

class TextureRelease : public ::testing::TestWithParam<game::AssetType> {
  protected:
    void TearDown() override { game::BuildOverrides::clear(); }
};

TEST_P(TextureRelease, BackAtTitleNoPictureOfTheLevelIsHeld) {
    game::BuildOverrides::clear();
    game::BuildOverrides::values().assetType = GetParam();
    testsupport::HarnessOptions o;
    o.offscreen = true;
    o.extraInstallers = {engine::autoplay::pilotInstaller(game::autoplay::mainRoadGoal("cardump", true))};
    testsupport::Harness h(o);
    auto* render = h.runtime().subsystem<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    ASSERT_TRUE(h.loadScene("splash"));
    Pilot& p = *Pilot::current();
    // Drawn as a device would, one frame in four, so every scene's pictures are rasterised.
    int frame = 0;
    std::vector<std::string> levelArtSeen;
    auto levelArt = [] {
        std::vector<std::string> out;
        for (const std::string& f : engine::Textures::cachedFiles())
            if (f.find("/sprites/cardump") != std::string::npos) out.push_back(f);
        return out;
    };
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (frame++ % 4 == 0) render->renderFrame();
            if (levelArtSeen.empty()) levelArtSeen = levelArt();
            return p.finished();
        },
        30 * 60));
    ASSERT_FALSE(p.failed()) << p.failure();
    ASSERT_FALSE(levelArtSeen.empty()) << "the level's pictures were drawn on the way";
    for (int i = 0; i < 8; ++i) {
        h.frames(1);
        render->renderFrame();
    }
    ASSERT_EQ(h.runtime().scenes().activeSceneName(), "title");
    EXPECT_EQ(levelArt(), std::vector<std::string>{}) << "pictures of the level still held at the title";
}

INSTANTIATE_TEST_SUITE_P(Builds, TextureRelease,
                         ::testing::Values(game::AssetType::Resource, game::AssetType::Bundle),
                         [](const auto& info) {
                             return info.param == game::AssetType::Bundle ? "Bundle" : "Resource";
                         });

}  // namespace
