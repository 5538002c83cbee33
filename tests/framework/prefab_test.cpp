// Built-in resources, objects from templates (built in or from bundles), destruction, the number
// lock over the interface and the store review flow.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_root.h"
#include "framework/framework_world.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/framework/managers/mgr_resource.h"
#include "game/framework/seams/interface_hooks.h"
#include "game/framework/seams/services.h"
#include "game/frontend/num_lock_view.h"

using namespace fwtest;
using engine::Vec3;
using game::App;
using game::AssetType;
using game::TemplateLoadSource;

namespace {

// Checks how objects and assets are made from templates, built in or out of bundles, and how they
// are destroyed, then the number lock and the store review flow. The same asset name is stored in
// both places under different object names, so the name of the finished object tells where it came
// from. Built-in results arrive inside the call and bundled ones some frames later, so the tests
// run a few frames before judging. Awake calls, object counts and the log show side effects that a
// return value would hide.
struct AwakeCounter : engine::Component {
    // Shared by all objects in the process and not reset by a new World, so a test must set it to
    // 0 before relying on it.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};
// Ties the type name used in the template text to this struct; it runs during static
// initialisation, before a test starts.
const engine::Registrar<AwakeCounter> counterReg("AwakeCounter");

// Compares axis by axis, not by distance: each coordinate may be off by less than 1e-4. A NaN
// makes the comparison false.
bool near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

// Builds the template text for one object with a scale of 0.5, a counter for Awake and a sprite to
// look up. The name is pasted in without escaping, so it must not contain quotes or backslashes.
std::string thing(const std::string& name) {
    return R"({ "objects": [ { "name": ")" + name +
           R"(", "scale": 0.5, "components": [ { "type": "AwakeCounter" },
           { "type": "SpriteRenderer", "sprite": "sprites/dot.svg" } ] } ] })";
}

// Adds "Thing" twice, as a built-in template and as a bundle, each with its own object name.
// "Absent" is deliberately in neither place and serves the tests for missing assets.
struct PrefabWorld : World {
    explicit PrefabWorld(WorldOptions o = {}) : World(o) {
        engine::test::writeFile(
            assets() + "/sprites/dot.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
        writeTemplate("Prefabs/Thing", thing("BuiltInThing"));
        writeBundle("Thing", {{"Thing.json", thing("BundleThing")}});
    }
};

// A review service whose answers are finished before they are returned, so the result depends on
// the mode alone and not on timing. An empty error text means that the step worked; in the launch
// answer the flag after it tells success from a flow that merely ended.
class FakeReview : public game::ReviewService {
  public:
    enum Mode { OkSuccess, OkNotSuccess, RequestError, LaunchError };
    explicit FakeReview(Mode m) : mode(m) {}
    Mode mode;
    int requests = 0;
    std::shared_ptr<game::ReviewAnswer> requestReviewFlow() override {
        ++requests;
        auto a = std::make_shared<game::ReviewAnswer>();
        a->finish(mode == RequestError ? "no flow" : "", false, "info");
        return a;
    }
    std::shared_ptr<game::ReviewAnswer> launchReviewFlow(const std::string& info) override {
        auto a = std::make_shared<game::ReviewAnswer>();
        a->finish(mode == LaunchError ? "launch failed" : "", mode == OkSuccess);
        return a;
    }
};

}  // namespace

// Auto follows the build, while Resources and Bundle override it. Each of the six pairs runs with
// and without a parent, and asks for a missing asset next to the real one.
TEST(TemplateFactory, InstantiateTable) {
    struct Case {
        TemplateLoadSource source;
        AssetType build;
        bool fromBundle;
    };
    const Case cases[] = {
        {TemplateLoadSource::Auto, AssetType::Resource, false},
        {TemplateLoadSource::Auto, AssetType::Bundle, true},
        {TemplateLoadSource::Resources, AssetType::Resource, false},
        {TemplateLoadSource::Resources, AssetType::Bundle, false},
        {TemplateLoadSource::Bundle, AssetType::Resource, true},
        {TemplateLoadSource::Bundle, AssetType::Bundle, true},
    };
    for (const Case& c : cases) {
        for (bool withParent : {false, true}) {
            SCOPED_TRACE(std::string(engine::enumName(c.source)) + " in a " + engine::enumName(c.build) +
                         (withParent ? " build, with a parent" : " build, no parent"));
            WorldOptions o;
            o.assetType = c.build;
            PrefabWorld w(o);
            engine::GameObject* parent = nullptr;
            if (withParent) {
                parent = engine::CreateObject("Parent");
                // The parent is moved, turned and scaled, so local and world values differ and a
                // mix-up between them cannot pass unnoticed.
                parent->transform().setPosition({10, 0, 0});
                parent->transform().setLocalEulerAngles({0, 0, 90});
                parent->transform().setLocalScale({2, 2, 2});
            }
            engine::GameObject* made = nullptr;
            int calls = 0, missing = 0;
            App::Prefab().InstantiateTemplate(
                parent, "Thing", {1, 2, 0}, [&](engine::GameObject* g) { made = g, ++calls; }, c.source);
            // The callback must stay silent for a missing template, whichever source is used, so
            // callers cannot count on being told.
            App::Prefab().InstantiateTemplate(
                parent, "Absent", {0, 0, 0}, [&](engine::GameObject*) { ++missing; }, c.source);
            EXPECT_EQ(calls, c.fromBundle ? 0 : 1) << "built in: called back within the call";
            w.h().frames(4);
            ASSERT_EQ(calls, 1);
            EXPECT_EQ(missing, 0);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->name(), c.fromBundle ? "BundleThing" : "BuiltInThing");
            // Two downloads, one for "Thing" and one for "Absent": the missing bundle is requested
            // as well and only then fails.
            EXPECT_EQ(w.fake().requested().size(), c.fromBundle ? 2u : 0u);
            EXPECT_TRUE(game::Services::bundles().loadedNames().empty())
                << "the bundle is unloaded afterwards";
            if (withParent) {
                EXPECT_EQ(made->transform().parent(), parent);
                EXPECT_TRUE(near(made->transform().localPosition(), {1, 2, 0}));
                // The template's 0.5 is kept in world terms. Under a parent scaled by 2 the local
                // scale therefore has to become 0.25.
                EXPECT_NEAR(made->transform().lossyScale().x, 0.5f, 1e-4) << "world scale kept";
            } else {
                EXPECT_TRUE(near(made->transform().position(), {1, 2, 0}));
            }
        }
    }
}

TEST(TemplateFactory, SpriteAndTemplateWithoutMakingObjects) {
    for (AssetType build : {AssetType::Resource, AssetType::Bundle}) {
        SCOPED_TRACE(engine::enumName(build));
        WorldOptions o;
        o.assetType = build;
        PrefabWorld w(o);
        // Brings up the app before the objects are counted, so that objects made by its start do
        // not show up as a difference later.
        App::Instance();
        AwakeCounter::awakes = 0;
        const size_t objects = w.rt().objectCount();
        std::string sprite;
        game::Asset object;
        int absent = 0;
        App::Prefab().LoadSprite("Thing", [&](const engine::SpriteRef& s) { sprite = s.path; });
        App::Prefab().LoadObject("Thing", [&](const game::Asset& a) { object = a; });
        // The sum tells the kinds of call apart: one call without an asset gives 1, one with an
        // asset gives 10, and no call leaves 0.
        App::Prefab().LoadObject("Absent", [&](const game::Asset& a) { absent += a ? 10 : 1; });
        w.h().frames(4);
        EXPECT_EQ(sprite, "sprites/dot.svg");
        ASSERT_TRUE(object.templ);
        EXPECT_EQ(AwakeCounter::awakes, 0) << "no creation step ran";
        EXPECT_EQ(w.rt().objectCount(), objects);
        EXPECT_EQ(absent, build == AssetType::Resource ? 1 : 0)
            << "built in: called with none; bundle: not called";
    }
}

// Names are given without a file extension, and the root decides the folder in front: "Box" is
// found under PrefabRoot, but from Root it needs the full "Prefabs/Box".
TEST(TemplateFactory, ResourceFolders) {
    World w;
    w.writeClip("ping", 0.1);
    w.writeTemplate("Prefabs/Box", R"({ "objects": [ { "name": "Box" } ] })");
    engine::test::writeFile(w.assets() + "/Jsons/feed.json", R"({"a":1})");
    game::MgrResource& r = App::Resource();
    EXPECT_TRUE(r.Load("Box", game::ResourceRoot::PrefabRoot).templ);
    EXPECT_FALSE(r.Load("Box", game::ResourceRoot::Root));
    EXPECT_TRUE(r.Load("Prefabs/Box", game::ResourceRoot::Root).templ);
    EXPECT_TRUE(r.Load("ping", game::ResourceRoot::AudioRoot).clip);
    // The file exists but is a clip. Asking for a Template gives an empty asset, not one of the
    // wrong kind.
    EXPECT_FALSE(r.Load("ping", game::ResourceRoot::AudioRoot, game::AssetKind::Template));
    EXPECT_TRUE(r.Load("feed", game::ResourceRoot::JsonRoot).bytes);
    EXPECT_FALSE(r.Load("Box", static_cast<game::ResourceRoot>(9)));
    EXPECT_STREQ(game::ResourceFolder(game::ResourceRoot::TextureRoot), "Textures/");
    EXPECT_STREQ(game::ResourceFolder(game::ResourceRoot::AnimationRoot), "Animations/");
}

// Compares three timings: a delay of 0 acts at the end of the frame, a positive delay is a pending
// call that a scene change cancels, and the immediate form acts before it returns.
TEST(TemplateFactory, DestroyObjectNowOrLaterAndNeverAfterASceneChange) {
    World w;
    engine::GameObject* now = engine::CreateObject("Now");
    engine::Handle<engine::GameObject> hNow(now);
    App::Prefab().DestroyObject(*now, 0);
    EXPECT_TRUE(hNow) << "at the end of the frame";
    w.h().frames(1);
    EXPECT_FALSE(hNow);

    engine::GameObject* later = engine::CreateObject("Later");
    engine::DontDestroyOnLoad(later);  // survives the scene change, so the cancelled call shows
    engine::Handle<engine::GameObject> hLater(later);
    engine::GameObject* gone = engine::CreateObject("Gone");
    App::Prefab().DestroyObject(*later, 0.5f);
    // This object goes away with its scene while its delayed destruction is still pending, so the
    // pending call must not reach it afterwards.
    App::Prefab().DestroyObject(*gone, 0.5f);
    ASSERT_TRUE(App::Level().LoadScene("Target", 0, game::SceneLoadType::Default));
    w.h().step(1.0);
    EXPECT_TRUE(hLater);

    engine::GameObject* imm = engine::CreateObject("Immediate");
    engine::Handle<engine::GameObject> hImm(imm);
    App::Prefab().DestroyObjectImmediate(*imm, 0);
    EXPECT_FALSE(hImm);
}

// The template has a position, a rotation and a scale of its own, so the zero, identity and one
// found below can only come from the opener resetting them. The layer 5 likewise has to be taken
// over from the root.
TEST(TemplateFactory, NumberLockSitsUnderTheInterfaceRoot) {
    World w;
    w.writeTemplate("Lock/NumLockView",
                    R"({ "objects": [ { "id": 1, "name": "NumLockView", "position": [3, 4, 5],
        "rotation": 30, "scale": 2, "components": [ { "type": "NumLockView", "_Close": 2, "_AddNum1": 3, "_AddNum2": 3,
        "_QuePos": 2, "_Anses": [2, 2, 2], "_AnsNums": [3, 3, 3] } ],
        "children": [ { "id": 2, "name": "Close" }, { "id": 3, "name": "Label", "components": [ { "type": "UILabel" } ] } ] } ] })");
    engine::GameObject* root = engine::CreateObject("UI Root");
    root->setLayer(5);
    root->addComponent<engine::UIRoot>();

    int passes = 0, closes = 0;
    engine::GameObject* one = App::Prefab().ShowNumLock([&] { ++passes; });
    // The close callback is optional. The first lock is opened without one and must report that it
    // has none, while the second reports both.
    engine::GameObject* two = App::Prefab().ShowNumLock([&] { ++passes; }, [&] { ++closes; });
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two) << "two locks";
    for (engine::GameObject* lock : {one, two}) {
        EXPECT_EQ(lock->transform().parent(), root);
        EXPECT_TRUE(near(lock->transform().localPosition(), {0, 0, 0}));
        EXPECT_TRUE(near(lock->transform().localScale(), {1, 1, 1}));
        EXPECT_EQ(lock->transform().localRotation(), engine::Quat::identity());
        EXPECT_EQ(lock->layer(), 5);
    }
    auto* v1 = one->getComponent<game::NumLockView>();
    auto* v2 = two->getComponent<game::NumLockView>();
    EXPECT_TRUE(v1->HasPassCallback());
    EXPECT_FALSE(v1->HasCloseCallback());
    EXPECT_TRUE(v2->HasPassCallback() && v2->HasCloseCallback());
    EXPECT_EQ(passes + closes, 0) << "the view calls them, not the opener";
}

// Each round leaves out exactly one of the two things needed: first the interface root, then the
// template. The result is null, one error and no callback, so a lock that could not open never
// counts as passed.
TEST(TemplateFactory, NumberLockWithoutRootOrTemplateIsNeverPassed) {
    for (bool haveRoot : {false, true}) {
        SCOPED_TRACE(haveRoot ? "no template" : "no interface root");
        World w;
        if (!haveRoot)
            w.writeTemplate("Lock/NumLockView", R"({ "objects": [ { "name": "NumLockView",
            "components": [ { "type": "NumLockView" } ] } ] })");
        if (haveRoot) engine::CreateObject("UI Root")->addComponent<engine::UIRoot>();
        int calls = 0;
        App::Instance();
        const size_t m = w.mark();
        // Compared again at the end, so an object made before the failure was noticed and then
        // left behind would be found.
        const size_t objects = w.rt().objectCount();
        EXPECT_EQ(App::Prefab().ShowNumLock([&] { ++calls; }, [&] { ++calls; }), nullptr);
        w.h().step(1);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(w.logs("error", m).size(), 1u);
        EXPECT_EQ(w.rt().objectCount(), objects);
    }
}

// Runs every export type against every outcome of the fake service. Only the two Google types
// start the flow; the others log "CreatReviewView" and stop there.
TEST(TemplateFactory, InAppReviewTable) {
    using Mode = FakeReview::Mode;
    // The last line of each row names the branch taken. After a RequestError only the request line
    // appears, so the launch is not reported when there was no flow to launch.
    const std::pair<Mode, std::vector<std::string>> modes[] = {
        {Mode::OkSuccess, {"start: in app review", "CreatReviewView", "review is successful !"}},
        {Mode::OkNotSuccess, {"start: in app review", "CreatReviewView", "Open URL over !"}},
        {Mode::RequestError, {"start: in app review", "CreatReviewView", "requestFlowOperation open url "}},
        {Mode::LaunchError, {"start: in app review", "CreatReviewView", "launchFlowOperation open url "}},
    };
    // Used as a filter, since the info log may hold unrelated lines. It lists the lines of all
    // branches, so one from the wrong branch is kept and fails the comparison.
    const std::vector<std::string> review = {
        "start: in app review",           "CreatReviewView",
        "review is successful !",         "Open URL over !",
        "requestFlowOperation open url ", "launchFlowOperation open url "};
    // Casting the index to the enum relies on its values running from 0 without gaps, in step with
    // the names array.
    for (size_t e = 0; e < engine::EnumNames<game::ExportType>::names.size(); ++e) {
        const auto type = static_cast<game::ExportType>(e);
        const bool google = type == game::ExportType::GoogleFree || type == game::ExportType::GooglePaid;
        for (const auto& [mode, lines] : modes) {
            SCOPED_TRACE(std::string(engine::enumName(type)) + " mode " +
                         std::to_string(static_cast<int>(mode)));
            WorldOptions o;
            o.exportType = type;
            World w(o);
            App::Instance();
            game::Services::setReview(std::make_unique<FakeReview>(mode));
            const size_t m = w.mark();
            App::Prefab().ShowInAppReview();
            w.h().frames(3);
            std::vector<std::string> got;
            for (auto& l : w.logs("info", m))
                if (std::find(review.begin(), review.end(), l) != review.end()) got.push_back(l);
            // The filter keeps order and repeats, so a line logged twice or too early fails as
            // surely as a missing one.
            EXPECT_EQ(got, google ? lines : std::vector<std::string>{"CreatReviewView"});
        }
    }
}

// Uses the service the world comes with instead of the fake. The request is counted although it
// brings no flow, and the code takes the same branch as RequestError.
TEST(TemplateFactory, DesktopReviewServiceReportsNoFlow) {
    WorldOptions o;
    o.exportType = game::ExportType::GooglePaid;
    World w(o);
    const size_t m = w.mark();
    App::Prefab().ShowInAppReview();
    w.h().frames(3);
    auto lines = w.logs("info", m);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "requestFlowOperation open url "), lines.end());
    EXPECT_EQ(game::Services::storeReview().requestCount(), 1);
}
