// The scene loader: the routes of the eight load types in both builds, the busy guard, the
// clean-up before a switch, held activation and the recovery from failed downloads and loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/bundles.h"
#include "engine/ui/ui_event_listener.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "framework/framework_world.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/fade_scene.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/interface_hooks.h"
#include "game/framework/seams/services.h"
#include "game/frontend/quit_app.h"
#include "support/fade_checks.h"

using namespace fwtest;
using game::App;
using game::AssetType;
using game::FadeScene;
using game::SceneLoadType;

namespace {

// Drives scene loads in throwaway worlds and judges them by what they leave behind: the recorded
// steps, the active scene, marker objects such as FromBundle, the overlay's alpha and the log. The
// usual order is to build a World, write or spoil its files, take a mark, request a load, settle
// until the loader is idle, and then read what was recorded since the mark. A route table covers
// loads that succeed. The later tests cover refused requests, clean-up, failed downloads and
// scenes that cannot be read, and several end with one more request to show that the loader
// accepts work again.
constexpr const char* kTargetFromBundle = R"({ "objects": [ { "name": "FromBundle" } ] })";

// Asks Covering() first and reads the instance only when that is true, so a world without a
// covering overlay counts as fully clear, 0.
float overlayAlpha() { return FadeScene::Covering() ? FadeScene::Instance().alpha() : 0.0f; }

// One expected load. The steps string must equal World::steps word for word, so a missing, extra
// or swapped step fails the row.
struct Route {
    AssetType build;
    SceneLoadType type;
    const char* steps;
    bool fromBundle;     // the target came out of its bundle
    bool whiteAtSwitch;  // the old scene went under a fully white screen
    // Overlay alpha once the load is idle and a further half second has run: 0 is clear, and 1
    // means the route leaves the screen white because it has no fadeIn after the target.
    float endAlpha;
};

// The detour has two complete fades: one pair around the switch to "Loading" and one around the
// switch to the target. There is a single prepare, before the first switch, so the clean-up is not
// repeated for the second.
const char* kViaLoading = "fadeOut prepare scene:Loading fadeIn fadeOut scene:Target fadeIn idle";

// Sixteen rows, the eight load types once per build. In a Resource build the stream types fetch
// nothing, so StreamFadeAsync has the same steps as FadeAsync. In a Bundle build the fetch comes
// before fadeOut and prepare, which lets a failed download stop a load while the old scene is
// still whole.
const Route kRoutes[] = {
    {AssetType::Resource, SceneLoadType::Default, "prepare scene:Target idle", false, false, 0},
    {AssetType::Resource, SceneLoadType::FadeAsync, "fadeOut prepare scene:Target fadeIn idle", false, true,
     0},
    {AssetType::Resource, SceneLoadType::StreamAsync, "prepare scene:Target idle", false, false, 0},
    {AssetType::Resource, SceneLoadType::StreamFadeAsync, "fadeOut prepare scene:Target fadeIn idle", false,
     true, 0},
    {AssetType::Resource, SceneLoadType::LoadingFadeAsync, kViaLoading, false, true, 0},
    {AssetType::Resource, SceneLoadType::LoadingStreamFadeAsync, kViaLoading, false, true, 0},
    {AssetType::Resource, SceneLoadType::LoadingCacheStreamFadeAsync, kViaLoading, false, true, 0},
    {AssetType::Resource, SceneLoadType::LoadingCacheStreamFadeInAsync,
     "fadeOut prepare scene:Loading fadeIn fadeOut scene:Target idle", false, true, 1},
    {AssetType::Bundle, SceneLoadType::Default, "prepare scene:Target idle", false, false, 0},
    {AssetType::Bundle, SceneLoadType::FadeAsync, "fadeOut prepare scene:Target fadeIn idle", false, true, 0},
    {AssetType::Bundle, SceneLoadType::StreamAsync, "fetch prepare scene:Target idle", true, false, 0},
    {AssetType::Bundle, SceneLoadType::StreamFadeAsync, "fetch fadeOut prepare scene:Target fadeIn idle",
     true, true, 0},
    {AssetType::Bundle, SceneLoadType::LoadingFadeAsync, kViaLoading, false, true, 0},
    // The developer menu's route fades out without a wait before the switch.
    {AssetType::Bundle, SceneLoadType::LoadingStreamFadeAsync,
     "fetch fadeOut prepare scene:Loading fadeIn fadeOut scene:Target fadeIn idle", true, false, 0},
    {AssetType::Bundle, SceneLoadType::LoadingCacheStreamFadeAsync,
     "fetchCached fadeOut prepare scene:Loading fadeIn held fadeOut allow scene:Target fadeIn idle", true,
     true, 0},
    {AssetType::Bundle, SceneLoadType::LoadingCacheStreamFadeInAsync,
     "fetchCached fadeOut prepare scene:Loading fadeIn held fadeOut allow scene:Target idle", true, true, 1},
};

}  // namespace

// Runs each row in a world of its own, so no overlay, bundle or busy flag carries over from the
// row before. Values at the moment of the switch are caught in a sceneLoaded callback, because
// they have changed again by the time settle returns.
TEST(SceneLoader, RoutesOfEveryLoadTypeInBothBuilds) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(std::string(engine::enumName(r.build)) + " " + engine::enumName(r.type));
        WorldOptions o;
        o.assetType = r.build;
        World w(o);
        // The bundle is written in both builds. A Resource row that wrongly read it would then
        // show FromBundle instead of the BuiltIn object and fail.
        w.writeBundle("Target", {{"Target.json", kTargetFromBundle}});
        float alphaAtSwitch = -1;
        // -1 marks "never seen". Routes without a held step keep heldProgress at -1, and the
        // progress check further down is skipped for them.
        double loadedAt = -1, heldProgress = -1;
        // The callback also hears "Loading" on the longer routes. The name test keeps that first
        // switch from overwriting the values meant for the target.
        w.rt().scenes().sceneLoaded().add([&](const std::string& s) {
            if (s == "Target") alphaAtSwitch = overlayAlpha(), loadedAt = engine::Time::time();
        });
        // Taken after the world is set up and just before the request, so events from the setup
        // are not counted as part of the route.
        const size_t m = w.mark();

        ASSERT_TRUE(App::Level().LoadScene("Target", 0.2f, r.type));
        ASSERT_TRUE(w.settle(6));

        EXPECT_EQ(w.steps(m), r.steps);
        EXPECT_EQ(engine::ActiveSceneName(), "Target");
        EXPECT_EQ(engine::Find("FromBundle") != nullptr, r.fromBundle);
        EXPECT_EQ(engine::Find("BuiltIn") != nullptr, !r.fromBundle);
        // One request at the most, even on routes that pass through "Loading": only the target is
        // downloaded, and the loading scene adds nothing to the count.
        const size_t fetches = w.fake().requested().size();
        EXPECT_EQ(fetches, r.build == AssetType::Bundle && r.fromBundle ? 1u : 0u) << "downloads";
        EXPECT_EQ(alphaAtSwitch >= 1.0f, r.whiteAtSwitch) << "alpha at the switch " << alphaAtSwitch;
        // The steps string gives only the order of the fades, not their timing. This check reads
        // the fade events themselves and expects no fade out that begins while a fade in is still
        // under way.
        EXPECT_EQ(testsupport::fadeOutsCuttingAFadeIn(w.h().events("fade", m), 1 / FadeScene::kRate),
                  std::vector<std::string>{});
        w.h().step(0.5);  // a last fade in may still run
        EXPECT_FLOAT_EQ(overlayAlpha(), r.endAlpha);
        // An event without a progress field reads as 0, which is not the -1 of "no event", so the
        // check below still runs on it.
        for (const auto& e : w.h().events("scene_activation_held", m))
            heldProgress = e.value("progress", 0.0);
        if (heldProgress >= 0) EXPECT_GE(heldProgress, game::MgrLevel::kActivationProgress);
        // The busy flag clears 0.3 s after the target has loaded, not before.
        auto idle = w.h().events("scene_load_idle", m);
        // Must be an ASSERT: the next line indexes the list, and an empty one would be read out of
        // bounds. A second idle event would also be wrong, as one request ends once.
        ASSERT_EQ(idle.size(), 1u);
        EXPECT_GE(idle[0].value("t", 0.0) - loadedAt, game::MgrLevel::kFadeWait - 1e-4);
        EXPECT_FALSE(game::Services::bundles().isLoaded("Target")) << "the scene bundle is let go";
    }
}

// The first load ends on a white overlay, so the second has nothing to fade out. It must neither
// clear the screen on the way nor record a fadeOut step.
TEST(SceneLoader, ALoadAfterOneThatEndedWhiteStartsFromWhite) {
    World w;
    ASSERT_TRUE(App::Level().LoadScene("Target", 0, SceneLoadType::LoadingCacheStreamFadeInAsync));
    ASSERT_TRUE(w.settle(6));
    ASSERT_FLOAT_EQ(overlayAlpha(), 1);
    float lowest = 1;
    // The loop below samples only after whole frames. Sampling here as well catches a dip in alpha
    // at the instant of the switch, inside a frame.
    w.rt().scenes().sceneLoaded().add([&](const std::string&) { lowest = std::min(lowest, overlayAlpha()); });
    const size_t m = w.mark();
    ASSERT_TRUE(App::Level().LoadScene("Start", 0, SceneLoadType::FadeAsync));
    // IsLoading is part of the condition so that a load which gives up before reaching "Start"
    // ends the loop instead of spinning forever.
    while (App::Level().IsLoading() && engine::ActiveSceneName() != "Start") {
        w.h().frames(1);
        lowest = std::min(lowest, overlayAlpha());
    }
    EXPECT_FLOAT_EQ(lowest, 1) << "the screen never clears before the switch";
    // Read before settle, when the new scene has only just become active, so fadeIn and idle are
    // not in the string yet.
    EXPECT_EQ(w.steps(m), "prepare scene:Start");
    ASSERT_TRUE(w.settle());
    EXPECT_FLOAT_EQ(overlayAlpha(), 0);
}

// Sends one accepted request and two refused ones, the first before a frame has run and the second
// while "Loading" is on screen. The listener counts and the steps must come out as if only the
// accepted request had been made.
TEST(SceneLoader, RefusesWhileBusyWithoutAnySideEffect) {
    World w;
    w.writeScene("Start", objectJson("StartObject") + ", " + objectJson("Back", R"({ "type": "QuitApp" })"));
    // Loads the rewritten file, so that the scene now holds the Back object with its QuitApp
    // component.
    w.h().loadScene("Start");
    int changes = 0, requests = 0;
    App::Level().AddSceneChangeListener(nullptr, [&](const std::string&) { ++changes; });
    App::Level().AddLoadRequestListener(nullptr, [&](const std::string&) { ++requests; });

    const size_t m = w.mark();
    EXPECT_TRUE(App::Level().LoadScene("Target", 0, SceneLoadType::LoadingCacheStreamFadeAsync));
    EXPECT_FALSE(App::Level().LoadScene("title", 0, SceneLoadType::FadeAsync));
    // Checked before a frame runs: request listeners are called inside LoadScene, and the refused
    // call does not reach them.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(w.count("scene_load_refused", m), 1u);
    w.h().frames(1);
    EXPECT_EQ(engine::Find("Back"), nullptr) << "the accepted request removes the back-key handler";

    // While "Loading" shows, the first load still runs: a second one is refused.
    ASSERT_TRUE(w.h().runUntilScene("Loading", 3));
    w.h().step(0.5);
    EXPECT_TRUE(App::Level().IsLoading());
    EXPECT_FALSE(App::Level().LoadScene("title", 0, SceneLoadType::Default));
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(engine::ActiveSceneName(), "Target");
    // Two scenes were switched in, "Loading" and "Target", yet the change listener heard one
    // change. It fires per accepted load, not per switch.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(w.steps(m), kViaLoading) << "one clean-up, one route";
    EXPECT_TRUE(App::Level().LoadScene("title", 0, SceneLoadType::Default)) << "accepted again once idle";
}

// The delay of 1 keeps the accepted load waiting through the two frames below. Back is made after
// that request was accepted, so if it vanished the refused one would be to blame. The handle is
// used because it turns false when its object is destroyed, where a raw pointer would dangle.
TEST(SceneLoader, RefusedRequestKeepsTheBackKeyHandler) {
    World w;
    EXPECT_TRUE(App::Level().LoadScene("Target", 1, SceneLoadType::Default));
    engine::GameObject* back = engine::CreateObject("Back");
    back->addComponent<game::QuitApp>();
    engine::Handle<engine::GameObject> hb(back);
    EXPECT_FALSE(App::Level().LoadScene("title", 0, SceneLoadType::Default));
    w.h().frames(2);
    EXPECT_TRUE(hb);
}

TEST(SceneLoader, DefaultWithNoDelaySwitchesOneFrameLater) {
    World w;
    ASSERT_TRUE(App::Level().LoadScene("Target", 0, SceneLoadType::Default));
    EXPECT_EQ(engine::ActiveSceneName(), "Start");
    w.h().frames(1);
    EXPECT_EQ(engine::ActiveSceneName(), "Target");
}

// Fills the long-lived managers with work (a playing clip, a loaded bundle, a delayed call, a
// random timer), then switches scene and checks that none of it is left. The hook and the listener
// take their own samples during the load, because what they look at is gone afterwards.
TEST(SceneLoader, CleansUpThePersistentManagersBeforeTheOldSceneGoes) {
    World w;
    w.writeClip("loop", 1.0);
    game::MgrAudio& audio = App::Audio();
    ASSERT_NE(audio.Play("loop", true), nullptr);
    w.writeBundle("held", {{"a.txt", "x"}});
    game::MgrBundle& bundles = App::Bundle();
    bundles.StartRoutine(bundles.IE_LoadBundle("held"));
    w.h().frames(3);
    // Proves the bundle really was loaded; without this the empty list at the end would pass even
    // if nothing had been cleaned up.
    ASSERT_TRUE(bundles.IsBundleLoaded("held"));

    bool fired = false, timerFired = false;
    App::Tool().DelayCall(0.5f, [&] { fired = true; });
    engine::GameObject* timerOwner = engine::CreateObject("TimerOwner");
    // The owner outlives the switch, so a silent timer shows that the clean-up cancelled it and
    // not that its owner died.
    engine::DontDestroyOnLoad(timerOwner);
    App::Tool().AddRandomTimer(
        *timerOwner, [&] { timerFired = true; }, 0.5f, 0.5f);
    // Interface components: on a scene object they go before the switch, on a kept one they stay.
    engine::GameObject* widget = engine::CreateObject("Widget");
    widget->addComponent<engine::UISprite>();
    widget->addComponent<engine::UIEventListener>();
    engine::GameObject* keptWidget = engine::CreateObject("KeptWidget");
    engine::DontDestroyOnLoad(keptWidget);
    keptWidget->addComponent<engine::UITexture>();
    int cleanups = 0;
    bool widgetsGone = false;
    // Reading widget through a raw pointer is valid only because the hook runs while the old scene
    // still exists. Once the switch is done the pointer dangles, so the result is stored in a
    // flag.
    game::InterfaceHooks::addSceneChangeCleanup("extra", [&] {
        ++cleanups;
        widgetsGone =
            !widget->getComponent<engine::UISprite>() && !widget->getComponent<engine::UIEventListener>();
    });
    std::vector<std::string> heard;
    bool oldSceneThere = false;
    App::Level().AddSceneChangeListener(nullptr, [&](const std::string& s) {
        heard.push_back(s);
        oldSceneThere = engine::Find("StartObject") != nullptr;
    });

    // Default with no delay: the clean-up runs in the next frame, before any timer can be due.
    ASSERT_TRUE(App::Level().LoadScene("Target", 0, SceneLoadType::Default));
    ASSERT_TRUE(w.settle());
    // Runs well past the 0.5 s of both timers, so one that survived the clean-up would have fired
    // by now.
    w.h().step(1);

    EXPECT_FALSE(fired) << "a delayed call placed before the load never fires";
    EXPECT_FALSE(timerFired);
    EXPECT_EQ(App::Tool().RandomTimerCount(), 0u);
    EXPECT_EQ(audio.ResourceCount(), 0u);
    EXPECT_FALSE(audio.IsPlaying("loop"));
    EXPECT_TRUE(game::Services::bundles().loadedNames().empty());
    EXPECT_EQ(cleanups, 1);
    EXPECT_TRUE(widgetsGone);
    EXPECT_NE(keptWidget->getComponent<engine::UITexture>(), nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"Target"});
    EXPECT_TRUE(oldSceneThere) << "listeners hear the target before the old scene is replaced";
}

// Covers the five load types that download in a Bundle build. Without the detour the player stays
// on the untouched "Start"; with it the load ends on "title".
TEST(SceneLoader, FailedSceneDownloadNeverLeavesTheGameStuck) {
    struct Case {
        SceneLoadType type;
        const char* endScene;
    };
    const Case cases[] = {
        {SceneLoadType::StreamAsync, "Start"},
        {SceneLoadType::StreamFadeAsync, "Start"},
        {SceneLoadType::LoadingStreamFadeAsync, "title"},
        {SceneLoadType::LoadingCacheStreamFadeAsync, "title"},
        {SceneLoadType::LoadingCacheStreamFadeInAsync, "title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::enumName(c.type));
        WorldOptions o;
        o.assetType = AssetType::Bundle;
        World w(o);
        w.writeClip("loop", 1.0);
        // The text given here must turn up unchanged in the error log, which shows that the
        // download's own reason is passed on.
        w.fake().fail(w.bundleUrl("Target"), "disk on fire");
        App::Audio().Play("loop", true);
        const size_t m = w.mark();

        ASSERT_TRUE(App::Level().LoadScene("Target", 0.1f, c.type));
        ASSERT_TRUE(w.settle(6)) << "the busy flag clears";
        w.h().step(0.5);

        EXPECT_EQ(engine::ActiveSceneName(), c.endScene);
        auto errors = w.logs("error", m);
        EXPECT_NE(std::find(errors.begin(), errors.end(), "disk on fire"), errors.end());
        EXPECT_FLOAT_EQ(overlayAlpha(), 0) << "the overlay ends clear";
        // Wrapped in std::string because comparing two const char* would compare addresses, not
        // text.
        if (std::string(c.endScene) == "Start") {
            EXPECT_EQ(w.count("scene_prepare", m), 0u) << "the old scene keeps its state";
            EXPECT_TRUE(App::Audio().IsPlaying("loop"));
        }
        EXPECT_TRUE(App::Level().LoadScene("Start", 0, SceneLoadType::Default));
    }
}

// How a scene is spoiled: its bundle's bytes, the scene file inside its bundle, the built-in file.
enum class Damage { GarbageBundle, TruncatedBundle, BadSceneInBundle, MissingBundle, BadBuiltIn, BadBoth };
// Indexed by the Damage value cast to int, so the names must keep the order of the enum and a new
// value needs a name here.
const char* const kDamageNames[] = {"garbage bundle", "truncated bundle",  "bad scene in bundle",
                                    "missing bundle", "bad built-in file", "bad bundle and built-in file"};

// Spoils one scene in an existing world. Call it after the World is built and before the load,
// since it overwrites files the world has already written.
void damage(World& w, const std::string& scene, Damage d) {
    const std::string file = w.streaming() + "/" + scene + std::string(engine::kBundleSuffix);
    const std::string good = R"({ "objects": [ { "name": "FromBundle" } ] })";
    // Puts the same bytes in the streaming folder and behind the download URL, so the load meets
    // the damage whichever of the two it reads.
    auto replaceBundle = [&](const std::string& bytes) {
        engine::test::writeFile(file, bytes);
        w.fake().serve(w.bundleUrl(scene), bytes);
    };
    switch (d) {
        case Damage::GarbageBundle:
            replaceBundle("PK\3\4 this is no bundle");
            break;
        // The braces give the local string its own scope; without them the later case labels would
        // jump over its initialisation, which C++ forbids. A valid bundle is written first and
        // then cut to half its length.
        case Damage::TruncatedBundle: {
            w.writeBundle(scene, {{scene + ".json", good}});
            const std::string whole = engine::test::readFile(file);
            replaceBundle(whole.substr(0, whole.size() / 2));
            break;
        }
        // Here the bundle itself is well formed and opens. Only the JSON inside breaks off, so the
        // failure comes a stage later, when the scene is parsed.
        case Damage::BadSceneInBundle:
            w.writeBundle(scene, {{scene + ".json", "{ \"objects\": [ {"}});
            break;
        case Damage::MissingBundle:
            w.fake().fail(w.bundleUrl(scene), "no such file");
            break;
        // Spoils the bundle and then falls through to spoil the built-in file as well, leaving no
        // readable copy.
        case Damage::BadBoth:
            replaceBundle("garbage");
            [[fallthrough]];
        case Damage::BadBuiltIn:
            engine::test::writeFile(w.assets() + "/scenes/" + scene + ".json", "{ \"objects\": [ {");
            break;
    }
}

// Searches for a part of a line, because logged errors may carry more text around it. An empty
// list gives false.
bool anyContains(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// Walks down the fallbacks: a title whose bundle fails goes to the built-in title, another
// unreadable scene goes to the title, and if the built-in title is unreadable too the old scene
// stays.
TEST(SceneLoader, SceneThatCannotBeReadEndsOnAUsableScene) {
    const std::string toBuiltInTitle =
        "scene 'title' did not load from its bundle; going to the built-in one";
    const std::string toTitle = "scene 'Target' did not load; going to 'title'";
    const std::string noTitle = "MgrLevel: the built-in 'title' could not be read; staying on 'Start'";
    struct Case {
        AssetType build;
        const char* scene;
        SceneLoadType type;
        Damage damage;
        const char* endObject;  // what the screen shows at the end
        std::string warning;
        const char* error;  // part of the logged error naming what could not be read
    };
    const Case cases[] = {
        // The start movie's load of the title, whose bundle cannot be read: the built-in title.
        {AssetType::Bundle, "title", SceneLoadType::StreamFadeAsync, Damage::GarbageBundle, "TitleObject",
         toBuiltInTitle, "unreadable bundle title"},
        {AssetType::Bundle, "title", SceneLoadType::StreamFadeAsync, Damage::TruncatedBundle, "TitleObject",
         toBuiltInTitle, "unreadable bundle title"},
        {AssetType::Bundle, "title", SceneLoadType::StreamFadeAsync, Damage::BadSceneInBundle, "TitleObject",
         toBuiltInTitle, "bundle title:title.json"},
        {AssetType::Bundle, "title", SceneLoadType::StreamFadeAsync, Damage::MissingBundle, "TitleObject",
         toBuiltInTitle, "no such file"},
        {AssetType::Bundle, "title", SceneLoadType::LoadingCacheStreamFadeAsync, Damage::BadSceneInBundle,
         "TitleObject", toBuiltInTitle, "bundle title:title.json"},
        // Any other scene that cannot be read goes to the title, with or without "Loading".
        {AssetType::Bundle, "Target", SceneLoadType::StreamAsync, Damage::GarbageBundle, "TitleObject",
         toTitle, "unreadable bundle Target"},
        {AssetType::Bundle, "Target", SceneLoadType::StreamFadeAsync, Damage::BadSceneInBundle, "TitleObject",
         toTitle, "bundle Target:Target.json"},
        {AssetType::Bundle, "Target", SceneLoadType::LoadingCacheStreamFadeAsync, Damage::TruncatedBundle,
         "TitleObject", toTitle, "unreadable bundle Target"},
        {AssetType::Resource, "Target", SceneLoadType::FadeAsync, Damage::BadBuiltIn, "TitleObject", toTitle,
         "Target.json"},
        {AssetType::Resource, "Target", SceneLoadType::LoadingCacheStreamFadeAsync, Damage::BadBuiltIn,
         "TitleObject", toTitle, "Target.json"},
        // No title to be had: the old scene stays, and the log says why.
        {AssetType::Resource, "title", SceneLoadType::StreamFadeAsync, Damage::BadBuiltIn, "StartObject", "",
         "title.json"},
        {AssetType::Bundle, "title", SceneLoadType::StreamFadeAsync, Damage::BadBoth, "StartObject",
         toBuiltInTitle, "title.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::enumName(c.build)) + " " + c.scene + " " + engine::enumName(c.type) +
                     ", " + kDamageNames[static_cast<int>(c.damage)]);
        WorldOptions o;
        o.assetType = c.build;
        World w(o);
        damage(w, c.scene, c.damage);
        const size_t m = w.mark();

        ASSERT_TRUE(App::Level().LoadScene(c.scene, 0.1f, c.type));
        ASSERT_TRUE(w.settle(8)) << "the busy flag clears";
        w.h().step(0.5);

        // Looks for an object and not the scene name, since the bundled and the built-in title
        // share one name. TitleObject together with no FromBundle shows that the built-in copy is
        // on screen.
        EXPECT_NE(engine::Find(c.endObject), nullptr) << "on " << engine::ActiveSceneName();
        EXPECT_EQ(engine::Find("FromBundle"), nullptr);
        EXPECT_FLOAT_EQ(overlayAlpha(), 0) << "the overlay ends clear";
        const auto warnings = w.logs("warning", m), errors = w.logs("error", m);
        if (!c.warning.empty()) EXPECT_TRUE(anyContains(warnings, c.warning));
        EXPECT_TRUE(anyContains(errors, c.error));
        // Works in both directions: the "staying on" error must appear when the title could not be
        // read and must be absent from all other rows.
        EXPECT_EQ(anyContains(errors, noTitle), std::string(c.endObject) == "StartObject");
        EXPECT_TRUE(App::Level().LoadScene("Start", 0, SceneLoadType::Default)) << "the loader is free again";
    }
}

// A name that does not exist is treated differently from a file that cannot be read: a direct
// FadeAsync stays on "Start" here, while a damaged target goes to "title". On the LoadingFadeAsync
// route "Start" has already been replaced by "Loading", so that load ends on "title".
TEST(SceneLoader, UnknownSceneEndsTheLoadInsteadOfHanging) {
    for (SceneLoadType type :
         {SceneLoadType::Default, SceneLoadType::FadeAsync, SceneLoadType::LoadingFadeAsync}) {
        SCOPED_TRACE(engine::enumName(type));
        World w;
        ASSERT_TRUE(App::Level().LoadScene("NoSuchScene", 0, type));
        ASSERT_TRUE(w.settle(6));
        w.h().step(0.5);
        const bool viaLoading = type == SceneLoadType::LoadingFadeAsync;
        EXPECT_EQ(engine::ActiveSceneName(), viaLoading ? "title" : "Start");
        EXPECT_FLOAT_EQ(overlayAlpha(), 0);
    }
}
