/*
 * Brings up the single application root on first demand and hands out its managers through static
 * accessors. An accessor calls Instance(), which makes the template's object; that object's Awake
 * registers itself, applies the build overrides and finds or creates the managers. Handles to all
 * of them sit in one static record that Awake resets, so a new root never sees managers of an
 * earlier one. When the root cannot come up, the accessors throw AppUnavailable, which Exists()
 * turns into false.
 */
#include "game/framework/managers/app.h"

#include "engine/core/runtime.h"
#include "engine/core/trace.h"
#include "engine/data/scene_file.h"
#include "engine/debug/dev_tools.h"
#include "engine/runner/exit_request.h"
#include "game/framework/managers/build_overrides.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/framework/managers/mgr_resource.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/services.h"

namespace game {

namespace {

// The strings are the names the fields go by in the template's data and differ from the member
// names, so renaming a string cuts the field off from its stored value.
const engine::Registrar<App> appReg("App", [](auto& t) {
    t.field("_FingerGesture", &App::FingerGesture)
        .field("_ExportType", &App::exportType)
        .field("_AssetType", &App::assetType)
        .field("_AppID", &App::AppID)
        .field("_RateUrlApplePay", &App::RateUrlApplePay)
        .field("_RateUrlGoogleFree", &App::RateUrlGoogleFree)
        .field("_RateUrlAmazonFree", &App::RateUrlAmazonFree)
        .field("_RateUrlHuaWeiFree", &App::RateUrlHuaWeiFree)
        .field("_RateUrlGooglePaid", &App::RateUrlGooglePaid)
        .field("_RateUrlAmazonPaid", &App::RateUrlAmazonPaid)
        .field("_RateUrlHuaWeiPaid", &App::RateUrlHuaWeiPaid)
        .field("_StoreUrlGoogle", &App::StoreUrlGoogle)
        .field("_StoreUrlAmazon", &App::StoreUrlAmazon)
        .field("_StoreUrlHuaWei", &App::StoreUrlHuaWei)
        .field("_Debug", &App::Debug);
});
const engine::Registrar<MgrData> dataReg("MgrData", [](auto& t) { t.field("gameMode", &MgrData::gameMode); });

// The registered root and its managers, by handle: a destroyed root reads as none.
struct Registered {
    engine::Handle<App> app;
    engine::Handle<MgrTool> tool;
    engine::Handle<MgrData> data;
    engine::Handle<MgrResource> resource;
    engine::Handle<MgrBundle> bundle;
    engine::Handle<MgrAudio> audio;
    engine::Handle<MgrPrefab> prefab;
    engine::Handle<MgrLevel> level;
};
Registered& registered() {
    static Registered r;
    return r;
}

// A root already marked for destruction can still resolve through its handle, so it is filtered
// out here; callers then treat it as absent and a new root can register.
App* liveRoot() {
    App* a = registered().app.get();
    return a && !a->isPendingDestroy() ? a : nullptr;
}

[[noreturn]] void cannotComeUp(const std::string& why) {
    const std::string msg = "App: " + why;
    engine::Log::error(msg);
    engine::Run::requestExit(1, msg);
    throw AppUnavailable(msg);
}

// Declared without a general definition, so a new manager type needs its own specialization before
// GetOrAddManager can be used for it. The text becomes the name of the child object made there.
template <class T>
const char* managerName();
template <>
const char* managerName<MgrTool>() {
    return "MgrTool";
}
template <>
const char* managerName<MgrResource>() {
    return "MgrResource";
}
template <>
const char* managerName<MgrBundle>() {
    return "MgrBundle";
}
template <>
const char* managerName<MgrAudio>() {
    return "MgrAudio";
}
template <>
const char* managerName<MgrPrefab>() {
    return "MgrPrefab";
}
template <>
const char* managerName<MgrLevel>() {
    return "MgrLevel";
}

}  // namespace

bool App::FirstRun = false;

App& App::Instance() {
    if (App* a = liveRoot()) return *a;
    engine::GameObject* obj = engine::Instantiate(kTemplate);
    if (!obj) cannotComeUp("the built-in template \"App\" is missing or does not load");
    obj->setName("App");
    App* a = obj->getComponent<App>();
    // Awake should have registered the component inside Instantiate, so a usable root is both
    // present and the live one. Otherwise the new object is destroyed before the error, which
    // leaves nothing half-made in the scene.
    if (!a || liveRoot() != a) {
        engine::Destroy(obj);
        cannotComeUp("the built-in template \"App\" has no App component");
    }
    return *a;
}

// Not a passive query: it creates the root when there is none, and on failure the exit request has
// already been made by the time false is returned.
bool App::Exists() {
    try {
        Instance();
        return liveRoot() != nullptr;
    } catch (const AppUnavailable&) {
        return false;
    }
}

template <class T>
T& App::manager(engine::Handle<T>& slot) {
    // Instance() must come first: bringing up a root resets the record and fills it through
    // InitManagers. The slot reference stays valid because the record is assigned in place. A slot
    // still empty afterwards, for example because its manager was destroyed, is filled again by
    // search or creation.
    App& root = Instance();
    if (!slot) slot = engine::Handle<T>(root.GetOrAddManager<T>());
    return *slot;
}

MgrTool& App::Tool() { return manager(registered().tool); }
MgrResource& App::Resource() { return manager(registered().resource); }
MgrBundle& App::Bundle() { return manager(registered().bundle); }
MgrAudio& App::Audio() { return manager(registered().audio); }
MgrPrefab& App::Prefab() { return manager(registered().prefab); }
MgrLevel& App::Level() { return manager(registered().level); }

MgrData& App::Data() {
    Instance();
    // Unlike the other managers, MgrData is not made on demand: InitManagers only logs its
    // absence, and the failure surfaces here as AppUnavailable.
    if (MgrData* d = registered().data.get()) return *d;
    cannotComeUp("the root has no child \"MgrData\" with a MgrData component");
}

std::string App::CountryCode() {
    Instance();
    return Services::system().country();
}

void App::Awake() {
    if (App* root = liveRoot(); root && root != this) {
        // Another root is registered: this one goes and changes nothing.
        engine::Log::info("App: a second root destroys itself");
        engine::Destroy(&gameObject());
        return;
    }
    // Drops the handles of an earlier root before this one registers. Registering precedes the
    // steps below, so a call to Instance() made during them finds this root and does not
    // instantiate another.
    registered() = Registered{};
    registered().app = engine::Handle<App>(this);
    engine::DontDestroyOnLoad(&gameObject());
    const BuildOverrides::Values& over = BuildOverrides::values();
    // Overrides go in before the values are used: Debug is read just below and exportType by
    // CheckHuaWeiUpdate at the end. The developer flag can switch Debug on but not off.
    if (over.exportType) exportType = *over.exportType;
    if (over.assetType) assetType = *over.assetType;
    if (over.developer) Debug = true;
    // _Debug switches the developer tools (the engine's overlay and the game's menus). The log
    // stays on: a release run shows it to nobody (no console without the tools, no trace file),
    // and tests, headless checks and the automated players read it.
    engine::DevTools::setDebugFlag(Debug);
    SpawnGestureInput();
    InitManagers();
    SetFrameRate();
    CheckFirstRun();
    CheckHuaWeiUpdate();
}

void App::SpawnGestureInput() {
    if (FingerGesture) engine::Instantiate(FingerGesture);
}

template <class T>
T* App::GetOrAddManager() {
    // Inactive objects count too: while the root's creation step runs its children do not read
    // as active in the hierarchy yet.
    if (T* found = gameObject().getComponentInChildren<T>(true)) return found;
    engine::GameObject* obj = engine::CreateObject(managerName<T>());
    T* added = obj->addComponent<T>();
    obj->transform().setParent(&gameObject(), true);
    return added;
}

void App::InitManagers() {
    Registered& r = registered();
    engine::GameObject* dataObj = transform().find("MgrData");
    MgrData* data = dataObj ? dataObj->getComponent<MgrData>() : nullptr;
    if (!data) engine::Log::error("App: the template has no child \"MgrData\" with a MgrData component");
    r.data = engine::Handle<MgrData>(data);
    r.tool = engine::Handle<MgrTool>(GetOrAddManager<MgrTool>());
    r.resource = engine::Handle<MgrResource>(GetOrAddManager<MgrResource>());
    r.bundle = engine::Handle<MgrBundle>(GetOrAddManager<MgrBundle>());
    r.audio = engine::Handle<MgrAudio>(GetOrAddManager<MgrAudio>());
    r.prefab = engine::Handle<MgrPrefab>(GetOrAddManager<MgrPrefab>());
    r.level = engine::Handle<MgrLevel>(GetOrAddManager<MgrLevel>());
}

void App::SetFrameRate() {
    // Mobile builds run at 60 frames a second; the desktop runner already caps at 60.
    engine::RuntimePlatform p = Services::system().platform();
    if (p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhone)
        engine::Trace::emit("target_frame_rate", {{"fps", 60}});
}

void App::CheckFirstRun() {
    engine::Preferences& prefs = Services::prefs();
    // Only the key's presence counts, not the text stored. On a fresh device HasKey is false, so
    // FirstRun becomes true and the key is written; the next root finds the key and sets FirstRun
    // to false.
    FirstRun = !prefs.HasKey(kFirstRunKey);
    if (FirstRun) prefs.SetString(kFirstRunKey, "false");
}

void App::CheckHuaWeiUpdate() {
    if (exportType == ExportType::HuaWeiFree) Services::android().callActivityMethod("HWCheckUpdate");
}

}  // namespace game
