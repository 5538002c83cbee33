// Asset bundles: held bundles, unload-after, failures, overlapping loads of one bundle, and the
// bundle names shared by the loaders and the bundle builder.
#include <gtest/gtest.h>

#include "engine/platform/bundles.h"
#include "framework/framework_world.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/seams/services.h"

using namespace fwtest;
using game::App;
using game::Asset;
using game::MgrBundle;

namespace {
// Stored as Thing.json this loads as a template, while notes.txt comes back as raw bytes. The
// tests use the pair to tell the kinds of asset apart.
const char* kThing = R"({ "objects": [ { "name": "Thing" } ] })";
}

TEST(BundleManager, HeldBundleHandsTheAssetOverInsideTheStartingCall) {
    World w;
    w.writeBundle("props", {{"Thing.json", kThing}, {"notes.txt", "hello"}});
    MgrBundle& mb = App::Bundle();
    // The loader only returns a routine; StartRoutine runs it as far as its first wait, and the
    // frames after that carry it to the end.
    mb.StartRoutine(mb.IE_LoadBundle("props"));
    w.h().frames(3);
    ASSERT_TRUE(mb.IsBundleLoaded("props"));
    ASSERT_EQ(w.fake().requested().size(), 1u);

    Asset first;
    // No frame runs between this call and the check, so the asset must arrive inside StartRoutine,
    // which works because the bundle is already held. The final true drops the bundle afterwards.
    mb.StartRoutine(MgrBundle::IE_LoadAsset(
        "props", "Thing", [&](const Asset& a) { first = a; }, true));
    ASSERT_TRUE(first.templ) << "called before the routine's first wait";
    EXPECT_EQ(first.templ->doc["objects"][0]["name"], "Thing");
    EXPECT_FALSE(mb.IsBundleLoaded("props")) << "unloaded after";

    Asset second;
    // The load before has dropped the bundle, so this one needs a second request. With false as
    // the last argument the bundle stays held.
    mb.StartRoutine(MgrBundle::IE_LoadAssetAsync(
        "props", "notes", [&](const Asset& a) { second = a; }, false));
    w.h().frames(4);
    EXPECT_EQ(w.fake().requested().size(), 2u) << "the file is read again";
    ASSERT_TRUE(second.bytes);
    EXPECT_EQ(std::string(second.bytes->begin(), second.bytes->end()), "hello");
    EXPECT_TRUE(mb.IsBundleLoaded("props"));
    EXPECT_EQ(first.templ->doc["objects"][0]["name"], "Thing") << "the earlier asset stays valid";

    mb.UnloadBundle("not-held", true);  // nothing happens
    mb.UnloadAllBundles(true);
    EXPECT_TRUE(game::Services::bundles().loadedNames().empty());
}

// The callback stays silent on each failure, so a caller cannot learn of one through it. Only a
// missing bundle logs an error; a missing asset or one of the wrong kind does not.
TEST(BundleManager, FailureTable) {
    struct Case {
        const char* what;
        const char* bundle;
        const char* asset;
        bool cached;
        bool errorLogged;
    };
    const Case cases[] = {
        {"missing file", "absent", "Thing", false, true},
        {"missing file, cached", "absent", "Thing", true, true},
        {"missing asset", "props", "Nothing", false, false},
        {"wrong kind of asset", "props", "notes", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.writeBundle("props", {{"Thing.json", kThing}, {"notes.txt", "hello"}});
        const size_t m = w.mark();
        int calls = 0;
        auto cb = [&](const Asset&) { ++calls; };
        MgrBundle& mb = App::Bundle();
        mb.StartRoutine(
            c.cached
                ? MgrBundle::IE_LoadTypedAssetCached(c.bundle, c.asset, game::AssetKind::Template, cb, true)
                : MgrBundle::IE_LoadTypedAsset(c.bundle, c.asset, game::AssetKind::Template, cb, true));
        w.h().frames(5);
        EXPECT_EQ(calls, 0);
        // An empty log must go with errorLogged being false, and a filled one with true.
        EXPECT_EQ(w.logs("error", m).empty(), !c.errorLogged);
        EXPECT_FALSE(mb.IsBundleLoaded(c.bundle)) << "not held / unloaded all the same";
    }
}

TEST(BundleManager, OverlappingLoadsOfOneBundleShareOneDownload) {
    World w;
    w.writeBundle("props", {{"Thing.json", kThing}});
    // Keeps the download open until all four loads have started. If it could finish early, the
    // later ones would find the bundle loaded and sharing would go untested.
    w.fake().hold(w.bundleUrl("props"));
    MgrBundle& mb = App::Bundle();
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        mb.StartRoutine(MgrBundle::IE_LoadAssetAsync(
            "props", "Thing", [&](const Asset& a) { calls += a.templ != nullptr; }, false));
    mb.StartRoutine(mb.IE_LoadBundleCached("props"));
    w.h().frames(3);
    w.fake().release(w.bundleUrl("props"));
    w.h().frames(5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(w.fake().requested().size(), 1u) << "one download";
    EXPECT_EQ(game::Services::bundles().loadedNames(), std::vector<std::string>{"props"});

    // A weak pointer watches the bundle without keeping it alive, so it expires only if the unload
    // removed the last owner.
    std::weak_ptr<engine::Bundle> held = game::Services::bundles().get("props");
    mb.UnloadAllBundles(true);
    w.h().frames(2);
    EXPECT_TRUE(game::Services::bundles().loadedNames().empty());
    EXPECT_TRUE(held.expired()) << "no copy is kept anywhere";
}

TEST(BundleManager, CachedLoadReadsTheFileOncePerScene) {
    World w;
    w.writeBundle("props", {{"Thing.json", kThing}});
    MgrBundle& mb = App::Bundle();
    for (int i = 0; i < 2; ++i) {
        // A null callback is accepted here. The true unloads the bundle after each turn, so the
        // second turn can do without a request only through the cache.
        mb.StartRoutine(MgrBundle::IE_LoadAssetCached("props", "Thing", nullptr, true));
        w.h().frames(3);
    }
    EXPECT_EQ(w.fake().requested().size(), 1u) << "the second load comes from the version cache";
    ASSERT_TRUE(App::Level().LoadScene("Target", 0, game::SceneLoadType::Default));
    ASSERT_TRUE(w.settle());
    mb.StartRoutine(MgrBundle::IE_LoadAssetCached("props", "Thing", nullptr, true));
    w.h().frames(3);
    EXPECT_EQ(w.fake().requested().size(), 2u) << "a scene load empties the cache";
}

// Letters, digits and the signs _ - . ~ stay as they are; other bytes become two capital hex
// digits with no mark before them. A space gives 20 and a slash 2F, and the three Chinese
// characters are nine UTF-8 bytes, hence 18 digits.
TEST(BundleManager, NamesOfResourcePaths) {
    // One table for the sound manager, the template factory and the bundle builder.
    const std::pair<const char*, const char*> names[] = {
        {"click_thing1", "click_thing1"},
        {"a b", "a20b"},
        {"x/y", "x2Fy"},
        {"Car/Truck", "Car2FTruck"},
        {"bgm_level-1.x~", "bgm_level-1.x~"},
        {"垃圾车", "E59E83E59CBEE8BDA6"},
    };
    for (auto [path, bundle] : names) EXPECT_EQ(engine::bundleNameForPath(path), bundle) << path;
    EXPECT_EQ(MgrBundle::BundleExtension, engine::kBundleSuffix);
}
