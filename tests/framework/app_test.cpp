// The application root: made complete by the first accessor, first run, the store builds'
// update check, a second root, a destroyed root, a broken template and the command-line overrides.
#include "game/framework/managers/app.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/data/paths.h"
#include "engine/data/scene_file.h"
#include "engine/runner/exit_request.h"
#include "framework/framework_world.h"
#include "game/framework/managers/build_overrides.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/framework/managers/mgr_resource.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/services.h"

using namespace fwtest;
using game::App;

namespace {

// Asks for every manager in its creation step, as the first scene's components do.
struct AccessorProbe : engine::Component {
    // Static, so the test can read the result without having to find the probe. It keeps its
    // content between scenes and must be cleared before a load.
    static inline std::vector<engine::Component*> got;
    void Awake() override {
        got = {&App::Data(),  &App::Tool(),   &App::Resource(), &App::Bundle(),
               &App::Audio(), &App::Prefab(), &App::Level()};
    }
};
// Lets scene JSON name the component by this string.
const engine::Registrar<AccessorProbe> probeReg("AccessorProbe");

// The gesture-input object's stand-in: it keeps itself across scenes.
struct GestureProbe : engine::Component {
    void Awake() override { engine::DontDestroyOnLoad(&gameObject()); }
};
const engine::Registrar<GestureProbe> gestureReg("GestureProbe");

size_t countNamed(const std::string& name) {
    size_t n = 0;
    // Looks at root objects only. One that is already marked for destruction is still listed, so
    // it is skipped here.
    for (auto& r : engine::Runtime::current().roots())
        if (r->name() == name && !r->isPendingDestroy()) ++n;
    return n;
}

}  // namespace

TEST(AppRoot, FirstAccessorInASceneCreationStepGivesACompleteRoot) {
    // The template already carries MgrAudio on a child of its own: it is reused, not doubled.
    WorldOptions o;
    o.appTemplate =
        appTemplateJson("", R"({ "id": 3, "name": "Sound", "components": [ { "type": "MgrAudio" } ] })");
    // No first scene, so that the probe's Awake is what asks for the root first.
    o.firstScene = "";
    World w(o);
    w.writeScene("Probe", objectJson("P", R"({ "type": "AccessorProbe" })"));
    AccessorProbe::got.clear();
    ASSERT_TRUE(w.h().loadScene("Probe"));

    const char* names[] = {"MgrData", "MgrTool", "MgrResource", "Sound", "MgrAudio", "MgrPrefab", "MgrLevel"};
    const char* types[] = {"MgrData",  "MgrTool",   "MgrResource", "MgrBundle",
                           "MgrAudio", "MgrPrefab", "MgrLevel"};
    ASSERT_EQ(AccessorProbe::got.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(types[i]);
        engine::Component* c = AccessorProbe::got[i];
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->typeName(), types[i]);
        ASSERT_NE(c->gameObject().parent(), nullptr);
        EXPECT_EQ(c->gameObject().parent()->name(), "App");
        // Managers sit on a child named after their type, except audio at index 4, which stays on
        // the template's own "Sound" child.
        const std::string expectedName = i == 3 ? "MgrBundle" : i == 4 ? "Sound" : names[i];
        EXPECT_EQ(c->gameObject().name(), expectedName);
    }
    // A second audio manager beside the template's one would make this 2.
    EXPECT_EQ(engine::FindObjectsOfType<game::MgrAudio>().size(), 1u);
    EXPECT_EQ(countNamed("App"), 1u);
    EXPECT_TRUE(App::Instance().gameObject().persistent());
}

TEST(AppRoot, FirstRunDependsOnlyOnTheKeysPresence) {
    struct Case {
        const char* stored;  // nullptr: no key
        bool firstRun;
    };
    // The value itself is not looked at: even "whatever" counts as an earlier run.
    for (Case c : {Case{nullptr, true}, Case{"true", false}, Case{"whatever", false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        WorldOptions o;
        o.firstScene = "";
        World w(o);
        if (c.stored) game::Services::prefs().SetString("FirstRun", c.stored);
        // Creating the root is what reads the key and, if it is absent, writes "false". A stored
        // value is left as it was.
        App::Instance();
        EXPECT_EQ(App::FirstRun, c.firstRun);
        EXPECT_EQ(game::Services::prefs().GetString("FirstRun"), c.stored ? c.stored : "false");
    }
}

TEST(AppRoot, OnlyTheHuaWeiFreeBuildAsksForAnUpdate) {
    // Goes by the enum's name table, so a newly named export type is tested too. The cast relies
    // on the values counting up from 0 in the table's order.
    for (size_t i = 0; i < engine::EnumNames<game::ExportType>::names.size(); ++i) {
        const auto type = static_cast<game::ExportType>(i);
        SCOPED_TRACE(engine::enumName(type));
        WorldOptions o;
        o.exportType = type;
        World w(o);
        EXPECT_EQ(App::Instance().exportType, type);
        size_t calls = 0;
        // Adds 1 for a matching call and 0 for others.
        for (auto& e : w.h().events("android_call")) calls += e.value("method", "") == "HWCheckUpdate";
        EXPECT_EQ(calls, type == game::ExportType::HuaWeiFree ? 1u : 0u);
    }
}

TEST(AppRoot, ASecondRootDestroysItselfAndChangesNothing) {
    WorldOptions o;
    // This build type makes a root ask for an update and create a gesture object, so a second root
    // that did its setup would be noticed.
    o.appTemplate = appTemplateJson(R"("_FingerGesture": "Gesture", "_ExportType": "HuaWeiFree")");
    World w(o);
    w.writeTemplate(
        "Gesture",
        R"({ "objects": [ { "name": "Gesture", "components": [ { "type": "GestureProbe" } ] } ] })");
    App& first = App::Instance();
    game::MgrTool* tool = &App::Tool();
    game::MgrLevel* level = &App::Level();
    game::MgrAudio* audio = &App::Audio();
    w.h().frames(1);
    // With the key gone, a second first-run check would write it again and be caught below.
    game::Services::prefs().DeleteKey("FirstRun");
    // Set after the first root's own update call, so that only later calls are counted.
    const size_t m = w.mark();

    // The call still returns an object although the new root gives itself up; it is gone after the
    // frame below.
    ASSERT_NE(engine::Instantiate("App"), nullptr);  // a root placed in a scene wakes
    EXPECT_EQ(&App::Instance(), &first);
    EXPECT_EQ(&App::Tool(), tool);
    EXPECT_EQ(&App::Level(), level);
    EXPECT_EQ(&App::Audio(), audio);
    w.h().frames(1);
    EXPECT_EQ(countNamed("App"), 1u);
    EXPECT_EQ(countNamed("Gesture"), 1u) << "one gesture object";
    EXPECT_EQ(engine::FindObjectsOfType<game::MgrLevel>().size(), 1u) << "one scene-loaded handler";
    EXPECT_FALSE(game::Services::prefs().HasKey("FirstRun")) << "no preference write";
    EXPECT_EQ(w.count("android_call", m), 0u);

    ASSERT_TRUE(App::Level().LoadScene("Target", 0, game::SceneLoadType::Default));
    ASSERT_TRUE(w.settle());
    // Two level managers reacting to the same load would report it twice.
    EXPECT_EQ(w.count("scene_load_idle", m), 1u);
}

TEST(AppRoot, ADestroyedRootIsMadeAgainWithFreshManagers) {
    World w;
    App& first = App::Instance();
    // Handles turn false once their object is destroyed, which a plain pointer could not show.
    engine::Handle<game::MgrTool> oldTool(&App::Tool());
    engine::Handle<App> oldRoot(&first);
    bool fired = false;
    App::Tool().DelayCall(0.05f, [&] { fired = true; });
    // Destruction is completed later, so the old manager still exists when the next accessor runs
    // and the two addresses can be compared.
    engine::Destroy(&first.gameObject());

    game::MgrTool& tool = App::Tool();  // in the same frame: the doomed root does not count
    EXPECT_NE(&tool, oldTool.get());
    // Well past the 0.05 s delay, so the old call would have fired by now if it had survived.
    w.h().step(0.2);
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldTool);
    EXPECT_FALSE(fired) << "the old manager's calls went with it";
    EXPECT_EQ(&App::Tool(), &tool);
    EXPECT_EQ(tool.gameObject().parent(), &App::Instance().gameObject());
    EXPECT_EQ(countNamed("App"), 1u);
}

TEST(AppRoot, ABrokenTemplateFailsLoudlyInsteadOfCrashing) {
    struct Case {
        const char* what;
        std::string json;
        bool exists;
    };
    // Without a usable App component there is no root at all: every accessor tried throws and the
    // run is asked to end with status 1. If only the MgrData child is absent the root exists, and
    // just that accessor throws.
    const Case cases[] = {
        {"no App component", R"({ "objects": [ { "name": "App" } ] })", false},
        {"not a template", "{ broken", false},
        {"no MgrData child", R"({ "objects": [ { "name": "App", "components": [ { "type": "App" } ] } ] })",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldOptions o;
        o.appTemplate = c.json;
        World w(o);
        const size_t m = w.mark();
        // Asking whether the root exists already tries to create it, which is why the error log is
        // checked straight after.
        EXPECT_EQ(App::Exists(), c.exists);
        EXPECT_FALSE(w.logs("error", m).empty());
        if (!c.exists) {
            EXPECT_THROW(App::Tool(), game::AppUnavailable);
            // Must hold before the request is dereferenced on the next line.
            ASSERT_TRUE(engine::Run::exitRequest().has_value());
            EXPECT_EQ(engine::Run::exitRequest()->status, 1);
        } else {
            EXPECT_THROW(App::Data(), game::AppUnavailable);
            EXPECT_NO_THROW(App::Tool());
        }
    }
}

TEST(AppRoot, CommandLineOverridesTheBuildConfiguration) {
    World w;
    std::vector<engine::OptionSpec> table = engine::builtinOptions();
    for (auto& opt : game::BuildOverrides::options()) table.push_back(opt);

    // Covers both ways of writing a value, as a separate argument and after an equals sign.
    // Parsing comes before the first use of the root, which must then pick up the overrides.
    auto ok = engine::parseCommandLine(
        {"--export-type", "ApplePay", "--asset-type=Bundle", "--language", "ChineseSimplified"}, table);
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(App::Instance().exportType, game::ExportType::ApplePay);
    EXPECT_EQ(App::Instance().assetType, game::AssetType::Bundle);
    EXPECT_EQ(game::Services::system().language(), engine::SystemLanguage::ChineseSimplified);

    // Each pair has a known option with a value outside its enum, so parsing must report an error.
    for (auto args : {std::vector<std::string>{"--export-type", "Steam"},
                      std::vector<std::string>{"--asset-type", "Disk"},
                      std::vector<std::string>{"--language", "Klingon"}}) {
        auto bad = engine::parseCommandLine(args, table);
        EXPECT_FALSE(bad.ok()) << args[0];
    }
}

TEST(AppRoot, RealTemplateAndLoadingSceneLoad) {
    // The shipped root template and "Loading" scene, from the source tree's assets.
    World w;
    engine::Paths::setAssets(std::string(DD_SOURCE_DIR) + "/assets");
    // Templates read from the test world's assets could still be cached. Clearing has to come
    // before the first App access, or the root could be built from the test template.
    engine::Templates::clearCache();
    App& app = App::Instance();
    EXPECT_FALSE(app.Debug) << "the shipped root has the developer tools off";
    EXPECT_FALSE(app.RateUrlApplePay.empty());
    EXPECT_EQ(App::Data().gameMode, game::GameMode::NormalMode);
    EXPECT_TRUE(w.h().loadScene("Loading"));
    EXPECT_NE(engine::Find("Main Camera"), nullptr);
}
