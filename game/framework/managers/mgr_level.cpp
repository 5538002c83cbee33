#include "game/framework/managers/mgr_level.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/data/bounded_json.h"
#include "engine/data/scene_file.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/assets.h"
#include "game/framework/managers/fade_scene.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/interface_hooks.h"
#include "game/framework/seams/services.h"

namespace game {

namespace {

const engine::Registrar<MgrLevel> reg("MgrLevel");

}  // namespace

void MgrLevel::Awake() {
    m_BundlePath = "file://" + Services::bundles().folder();
    // Scene bundles: while a load holds the fetched bundle of its target, the scene comes from it.
    engine::Handle<MgrLevel> self(this);
    engine::Runtime::current().scenes().addSource(
        [self](const std::string& name, std::string& file) -> std::optional<engine::Json> {
            MgrLevel* m = self.get();
            if (!m || !m->m_SceneBundle || m->m_SceneBundleName != name) return std::nullopt;
            const std::string entry = m->m_SceneBundle->resolve(name, ".json");
            if (entry.empty()) return std::nullopt;
            file = "bundle " + name + ":" + entry;
            std::string error;
            std::optional<engine::Bytes> bytes = m->m_SceneBundle->read(entry, &error);
            engine::Json doc;
            if (bytes && !engine::parseBoundedJson(
                             std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                             doc, error))
                doc = nullptr;
            if (!doc.is_object()) {
                engine::Log::error(file + ": " + (error.empty() ? "not a scene file" : error));
                return engine::Json();
            }
            return doc;
        },
        [self](const std::string& name) {
            MgrLevel* m = self.get();
            return m && m->m_SceneBundle && m->m_SceneBundleName == name &&
                   !m->m_SceneBundle->resolve(name, ".json").empty();
        });
}

void MgrLevel::OnEnable() {
    if (m_Subscribed) return;
    engine::Runtime::current().scenes().sceneLoaded().add(this, &MgrLevel::OnSceneLoaded);
    m_Subscribed = true;
}

void MgrLevel::OnDisable() {
    if (!m_Subscribed || !engine::Runtime::exists()) return;
    engine::Runtime::current().scenes().sceneLoaded().remove(this, &MgrLevel::OnSceneLoaded);
    m_Subscribed = false;
}

bool MgrLevel::LoadScene(const std::string& scene, float delay, SceneLoadType type) {
    if (m_IsLoading) {
        engine::Trace::emit("scene_load_refused", {{"scene", scene}});
        return false;
    }
    m_IsLoading = true;
    m_TargetScene = scene;
    engine::Trace::emit("scene_load_request", {{"scene", scene}, {"type", engine::enumName(type)}});
    m_LoadRequestEvent(scene);
    if (!StartRoutine(IE_Load(scene, delay, type)).running()) {
        // Only an inactive manager refuses a routine: never stay busy for nothing.
        engine::Log::error("MgrLevel: the load of '" + scene + "' could not start");
        ClearLoadingFlag();
        return false;
    }
    return true;
}

void MgrLevel::PrepareSceneChange() {
    App::Audio().ClearTables();
    App::Bundle().UnloadAllBundles(true);
    App::Tool().ClearRandomTimers();
    engine::Trace::emit("scene_prepare", {{"target", m_TargetScene}});
    if (!m_TargetScene.empty()) m_SceneChangeEvent(m_TargetScene);
    InterfaceHooks::runSceneChangeCleanups();
    PurgeUnusedAssets();
}

void MgrLevel::OnSceneLoaded(const std::string& scene) {
    if (m_IsLoading && !m_AwaitedScene.empty() && scene == m_AwaitedScene) {
        m_TargetLoaded = true;
        m_TargetLoadedAt = engine::Time::time();
        m_AwaitedScene.clear();
    }
    Services::bundles().clearCache();
    PurgeUnusedAssets();
}

void MgrLevel::ClearLoadingFlag() {
    if (!m_IsLoading) return;
    m_IsLoading = false;
    engine::Trace::emit("scene_load_idle", {{"scene", engine::ActiveSceneName()}});
}

// ---- helpers of the routines ----

std::shared_ptr<engine::SceneLoadOperation> MgrLevel::StartLoad(const std::string& scene, bool target) {
    if (target) {
        m_AwaitedScene = scene;
        m_TargetLoaded = false;
    }
    return engine::LoadSceneAsync(scene);
}

bool MgrLevel::Loaded(const std::shared_ptr<engine::SceneLoadOperation>& op) const {
    return op && op->isDone() && !op->failed();
}

void MgrLevel::StartSceneDownload(const std::string& scene, bool cached) {
    engine::Trace::emit("scene_bundle_fetch", {{"scene", scene}, {"cached", cached}});
    m_SceneRequest = Services::bundles().fetch(Services::downloads(), scene,
                                               cached ? std::optional<uint32_t>(0) : std::nullopt);
}

bool MgrLevel::TakeSceneBundle() {
    if (!m_SceneRequest || !m_SceneRequest->bundle()) {
        std::string error = m_SceneRequest ? m_SceneRequest->error() : "no download";
        engine::Log::error(error.empty() ? "scene bundle could not be read" : error);
        m_Outcome =
            m_SceneRequest && m_SceneRequest->unreadable() ? Outcome::Unreadable : Outcome::DownloadFailed;
        m_SceneRequest.reset();
        return false;
    }
    m_SceneBundle = m_SceneRequest->bundle();
    m_SceneBundleName = m_SceneRequest->name();
    return true;
}

void MgrLevel::ReleaseSceneBundle() {
    if (!m_SceneBundleName.empty())
        Services::bundles().unload(m_SceneBundleName);  // objects made from it stay
    m_SceneBundle.reset();
    m_SceneBundleName.clear();
    m_SceneRequest.reset();
}

// ---- the routes: one row per load type and build, one routine that walks a row ----

// How the target scene takes over from what is shown: switched at once at the end of the frame,
// loaded asynchronously, or loaded with its activation held until the screen is white again.
enum class Switch { AtOnce, Async, Held };
enum class Fetch { None, Plain, Cached };

struct SceneLoadRoute {
    Fetch fetch = Fetch::None;    // the scene's bundle is downloaded first (Bundle build)
    bool cover = false;           // fade to white and wait before the old scene goes
    bool viaLoading = false;      // "Loading" shows between the two scenes
    bool coverAgainWaits = true;  // via "Loading": the second fade to white is waited for
    Switch target = Switch::Async;
    bool fadeIn = false;  // the white clears once the target is there
};

namespace {

using Route = SceneLoadRoute;

constexpr Route kDirect{Fetch::None, false, false, true, Switch::AtOnce, false};
constexpr Route kFade{Fetch::None, true, false, true, Switch::Async, true};
constexpr Route kStream{Fetch::Plain, false, false, true, Switch::Async, false};
constexpr Route kStreamFade{Fetch::Plain, true, false, true, Switch::Async, true};
constexpr Route kViaLoading{Fetch::None, true, true, true, Switch::Async, true};
constexpr Route kViaLoadingNoFadeIn{Fetch::None, true, true, true, Switch::Async, false};
// The developer menu's route: the fade to white before the switch is not waited for.
constexpr Route kViaLoadingStream{Fetch::Plain, true, true, false, Switch::Async, true};
constexpr Route kViaLoadingCached{Fetch::Cached, true, true, true, Switch::Held, true};
constexpr Route kViaLoadingCachedNoFadeIn{Fetch::Cached, true, true, true, Switch::Held, false};

struct LoadTypeRow {
    const Route* resource;
    const Route* bundle;
};

// Indexed by SceneLoadType: a Resource build falls back to the plain route of each streamed type.
constexpr LoadTypeRow kLoadTypes[] = {
    {&kDirect, &kDirect},                                // Default
    {&kFade, &kFade},                                    // FadeAsync
    {&kDirect, &kStream},                                // StreamAsync
    {&kFade, &kStreamFade},                              // StreamFadeAsync
    {&kViaLoading, &kViaLoading},                        // LoadingFadeAsync
    {&kViaLoading, &kViaLoadingStream},                  // LoadingStreamFadeAsync
    {&kViaLoading, &kViaLoadingCached},                  // LoadingCacheStreamFadeAsync
    {&kViaLoadingNoFadeIn, &kViaLoadingCachedNoFadeIn},  // LoadingCacheStreamFadeInAsync
};
static_assert(std::size(kLoadTypes) == engine::EnumNames<SceneLoadType>::names.size());

// A held activation is released under the second fade to white, which only routes via "Loading" have.
constexpr bool heldOnlyViaLoading() {
    for (const LoadTypeRow& row : kLoadTypes)
        for (const Route* r : {row.resource, row.bundle})
            if (r->target == Switch::Held && !r->viaLoading) return false;
    return true;
}
static_assert(heldOnlyViaLoading());

// A fade to white never cuts a fade from white short (started from clear while the screen is
// still half white, it shows as a white flash), so the routine first waits while one runs.
bool fadingIn() { return FadeScene::FadingIn(); }

// A screen already held white stays so instead of jumping to clear first.
void coverWithWhite() {
    if (!FadeScene::HeldWhite()) FadeScene::FadeToWhite();
}

}  // namespace

bool MgrLevel::TargetLoaded(const std::shared_ptr<engine::SceneLoadOperation>& op) const {
    return Loaded(op) && m_TargetLoaded;
}

// ---- the driver: runs the route, then ends the load whatever happened ----

engine::Routine MgrLevel::IE_Load(std::string scene, float delay, SceneLoadType type) {
    m_Outcome = Outcome::Loaded;
    m_TargetLoaded = false;
    m_AwaitedScene.clear();
    const bool bundle = App::Instance().assetType == AssetType::Bundle;
    const LoadTypeRow& row = kLoadTypes[static_cast<size_t>(type)];
    const Route& route = bundle ? *row.bundle : *row.resource;
    if (engine::RoutineHandle running = StartRoutine(IE_Route(scene, delay, route)); running.running())
        co_await running;
    ReleaseSceneBundle();
    m_SceneLoad.reset();

    if (FallsBack(scene, route)) {
        engine::RoutineHandle fallback = StartRoutine(IE_LoadFallback());
        if (fallback.running()) co_await fallback;
    }
    if (m_Outcome == Outcome::Unreadable && m_TargetScene == kFallbackScene)
        engine::Log::error(std::string("MgrLevel: the built-in '") + kFallbackScene +
                           "' could not be read; staying on '" + engine::ActiveSceneName() + "'");
    if (m_Outcome == Outcome::Loaded && m_TargetLoaded) {
        const double due = m_TargetLoadedAt + kFadeWait;
        co_await engine::WaitUntil([due] { return engine::Time::time() + 1e-6 >= due; });
    } else if (FadeScene::Covering() && FadeScene::Instance().direction() > 0) {
        FadeScene::FadeFromWhite();  // a failed load never leaves the screen white
    }
    ClearLoadingFlag();
}

// Where a failed load ends: on the built-in fallback scene, or on the old scene where that is
// still whole and the game can go on from it.
bool MgrLevel::FallsBack(const std::string& scene, const SceneLoadRoute& route) const {
    if (m_Outcome == Outcome::Loaded) return false;
    if (scene == kFallbackScene && route.fetch == Fetch::None) return false;  // the built-in one failed
    if (route.viaLoading) return true;                                        // stuck on "Loading" otherwise
    // Without "Loading" a failed download or an unknown scene leaves the old scene, but a scene that
    // cannot be read never will be, and the fallback scene's own bundle failing would leave the
    // start movie on screen for ever.
    return m_Outcome == Outcome::Unreadable || scene == kFallbackScene;
}

engine::Routine MgrLevel::IE_LoadFallback() {
    if (m_TargetScene == kFallbackScene)
        engine::Log::warning(std::string("scene '") + kFallbackScene +
                             "' did not load from its bundle; going to the built-in one");
    else
        engine::Log::warning(std::string("scene '") + m_TargetScene + "' did not load; going to '" +
                             kFallbackScene + "'");
    m_Outcome = Outcome::Loaded;
    m_TargetScene = kFallbackScene;
    if (engine::RoutineHandle running = StartRoutine(IE_Route(kFallbackScene, 0, kFade)); running.running())
        co_await running;
}

engine::Routine MgrLevel::IE_Route(std::string scene, float delay, const SceneLoadRoute& route) {
    // The target is read, and its art made, while the delay, the fades and "Loading" run; a
    // downloaded scene once its bundle is here.
    if (route.fetch != Fetch::None)
        StartSceneDownload(scene, route.fetch == Fetch::Cached);
    else
        engine::Runtime::current().scenes().prepare(scene);
    co_await engine::WaitForSeconds(delay);
    if (route.cover) {
        if (fadingIn()) co_await engine::WaitWhile(fadingIn);
        coverWithWhite();
        co_await engine::WaitForSeconds(kFadeWait);
    }
    if (route.fetch != Fetch::None && !route.viaLoading) {
        // Awaited before the clean-up: a failed download leaves the old scene intact.
        if (!m_SceneRequest->isDone()) co_await engine::WaitFor(m_SceneRequest);
        if (!TakeSceneBundle()) co_return;
        engine::Runtime::current().scenes().prepare(scene);
    }
    PrepareSceneChange();

    if (route.viaLoading) {
        auto loading = StartLoad(kLoadingScene, false);
        co_await engine::WaitFor(loading);
        if (!Loaded(loading)) {
            m_Outcome = Outcome::LoadFailed;
            co_return;
        }
        FadeScene::FadeFromWhite();
        if (route.fetch == Fetch::None) {
            co_await engine::WaitForSeconds(kLoadingShown);
        } else {
            if (!m_SceneRequest->isDone()) co_await engine::WaitFor(m_SceneRequest);
            if (!TakeSceneBundle()) co_return;
            engine::Runtime::current().scenes().prepare(scene);
        }
        if (route.target == Switch::Held) {
            m_SceneLoad = StartLoad(scene, true);
            m_SceneLoad->allowSceneActivation = false;
            while (!m_SceneLoad->isDone() && m_SceneLoad->progress() < kActivationProgress)
                co_await engine::NextFrame{};
            engine::Trace::emit("scene_activation_held",
                                {{"scene", scene}, {"progress", m_SceneLoad->progress()}});
        }
        if (fadingIn()) co_await engine::WaitWhile(fadingIn);
        coverWithWhite();
        if (route.coverAgainWaits) co_await engine::WaitForSeconds(kFadeWait);
    }

    bool ok = false;
    switch (route.target) {
        case Switch::AtOnce:
            m_AwaitedScene = scene;
            m_TargetLoaded = false;
            engine::LoadScene(scene);  // switches at the end of this frame
            co_await engine::NextFrame{};
            ok = m_TargetLoaded;
            break;
        case Switch::Async: {
            auto op = StartLoad(scene, true);
            co_await engine::WaitFor(op);
            ok = TargetLoaded(op);
            break;
        }
        case Switch::Held:
            m_SceneLoad->allowSceneActivation = true;
            engine::Trace::emit("scene_activation_allowed", {{"scene", scene}});
            co_await engine::WaitForSeconds(kFadeWait);
            ok = TargetLoaded(m_SceneLoad);
            m_SceneLoad.reset();
            break;
    }
    if (!ok) {
        m_Outcome =
            engine::Runtime::current().scenes().exists(scene) ? Outcome::Unreadable : Outcome::LoadFailed;
        co_return;
    }
    if (route.fadeIn) FadeScene::FadeFromWhite();
    ReleaseSceneBundle();
    PurgeUnusedAssets();
}

}  // namespace game
