// The Bundle build end to end: the bundle builder packs a small game's scenes, templates and
// sounds; the loaders fetch them as file:// locations through the real download layer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/bundles.h"
#include "framework/framework_world.h"
#include "game/framework/app.h"
#include "game/framework/bundle_build.h"
#include "game/framework/mgr_audio.h"
#include "game/framework/mgr_level.h"
#include "game/framework/mgr_prefab.h"
#include "game/framework/services.h"

using namespace fwtest;
using game::App;

TEST(BundleBuild, TheBundleBuildPlaysFromThePackedFiles) {
    WorldOptions o;
    o.assetType = game::AssetType::Bundle;
    o.realDownloads = true;
    World w(o);
    w.writeScene("cardump", objectJson("Forklift"));
    w.writeTemplate("Prefabs/Car/Old Truck", R"({ "objects": [ { "name": "OldTruck" } ] })");
    w.writeClip("click_thing1", 0.2);

    game::BundleBuild::Report r = game::BundleBuild::build(w.assets(), {w.assets()}, w.streaming());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.scenes, 4);  // Start, title, Target, cardump; not Loading
    EXPECT_EQ(r.templates, 1);
    EXPECT_EQ(r.sounds, 1);
    namespace fs = std::filesystem;
    const std::string suffix(engine::kBundleSuffix);
    EXPECT_FALSE(fs::exists(w.streaming() + "/Loading" + suffix));
    EXPECT_TRUE(fs::exists(w.streaming() + "/cardump" + suffix));
    EXPECT_TRUE(fs::exists(w.streaming() + "/" + engine::bundleNameForPath("Car/Old Truck") + suffix));
    EXPECT_TRUE(fs::exists(w.streaming() + "/click_thing1" + suffix));

    // The built-in copy of the scene is gone: only the bundle can provide it now.
    fs::remove(w.assets() + "/scenes/cardump.json");
    ASSERT_TRUE(App::Level().LoadScene("cardump", 0, game::SceneLoadType::LoadingCacheStreamFadeAsync));
    ASSERT_TRUE(w.settle(10));
    EXPECT_EQ(engine::ActiveSceneName(), "cardump");
    EXPECT_NE(engine::Find("Forklift"), nullptr);

    engine::GameObject* truck = nullptr;
    App::Prefab().InstantiateTemplate("Car/Old Truck", {0, 0, 0}, [&](engine::GameObject* g) { truck = g; });
    engine::AudioSource* click = nullptr;
    App::Audio().PlayFromBundle("click_thing1", [&](engine::AudioSource* s) { click = s; }, false, 1);
    ASSERT_TRUE(w.h().runUntil([&] { return truck && click; }, 3));
    EXPECT_EQ(truck->name(), "OldTruck");
    EXPECT_TRUE(game::Services::bundles().loadedNames().empty());
}
