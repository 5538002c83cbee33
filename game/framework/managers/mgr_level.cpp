#include "game/framework/managers/mgr_level.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/data/scene_file.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/assets.h"
#include "game/framework/managers/fade_scene.h"
#include "game/framework/seams/interface_hooks.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/services.h"
#include "game/frontend/quit_app.h"

namespace game {

namespace {

const engine::Registrar<MgrLevel> reg("MgrLevel");

bool viaLoading(SceneLoadType t) { return static_cast<int>(t) >= static_cast<int>(SceneLoadType::LoadingFadeAsync); }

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
            engine::Json doc = bytes ? engine::Json::parse(bytes->begin(), bytes->end(), nullptr, false)
                                     : engine::Json(nullptr);
            if (doc.is_discarded() || !doc.is_object()) {
                engine::Log::error(file + ": " + (error.empty() ? "not a scene file" : error));
                return engine::Json();
            }
            return doc;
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
    if (QuitApp* q = engine::FindObjectOfType<QuitApp>()) engine::Destroy(&q->gameObject());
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
        m_SceneRequest.reset();
        m_Outcome = Outcome::DownloadFailed;
        return false;
    }
    m_SceneBundle = m_SceneRequest->bundle();
    m_SceneBundleName = m_SceneRequest->name();
    return true;
}

void MgrLevel::ReleaseSceneBundle() {
    if (!m_SceneBundleName.empty()) Services::bundles().unload(m_SceneBundleName);  // objects made from it stay
    m_SceneBundle.reset();
    m_SceneBundleName.clear();
    m_SceneRequest.reset();
}

// ---- the driver: runs the route, then ends the load whatever happened ----

engine::Routine MgrLevel::IE_Load(std::string scene, float delay, SceneLoadType type) {
    m_Outcome = Outcome::Loaded;
    m_TargetLoaded = false;
    m_AwaitedScene.clear();
    const bool bundle = App::Instance()._AssetType == AssetType::Bundle;
    engine::RoutineHandle route;
    switch (type) {
        case SceneLoadType::Default: route = StartRoutine(IE_LoadSceneDirect(scene, delay)); break;
        case SceneLoadType::FadeAsync: route = StartRoutine(IE_LoadSceneFade(scene, delay)); break;
        case SceneLoadType::StreamAsync:
            route = StartRoutine(bundle ? IE_LoadSceneStream(scene, delay) : IE_LoadSceneDirect(scene, delay));
            break;
        case SceneLoadType::StreamFadeAsync:
            route = StartRoutine(bundle ? IE_LoadSceneStreamFade(scene, delay) : IE_LoadSceneFade(scene, delay));
            break;
        case SceneLoadType::LoadingFadeAsync: route = StartRoutine(IE_LoadSceneViaLoading(scene, delay, true)); break;
        case SceneLoadType::LoadingStreamFadeAsync:
            route = StartRoutine(bundle ? IE_LoadSceneViaLoadingStream(scene, delay)
                                        : IE_LoadSceneViaLoading(scene, delay, true));
            break;
        case SceneLoadType::LoadingCacheStreamFadeAsync:
            route = StartRoutine(bundle ? IE_LoadSceneViaLoadingCached(scene, delay, true)
                                        : IE_LoadSceneViaLoading(scene, delay, true));
            break;
        case SceneLoadType::LoadingCacheStreamFadeInAsync:
            route = StartRoutine(bundle ? IE_LoadSceneViaLoadingCached(scene, delay, false)
                                        : IE_LoadSceneViaLoading(scene, delay, false));
            break;
    }
    if (route.running()) co_await route;
    ReleaseSceneBundle();
    m_SceneLoad.reset();

    if (m_Outcome != Outcome::Loaded && viaLoading(type) &&
        !(m_Outcome == Outcome::LoadFailed && scene == kFallbackScene && !bundle)) {
        // Stuck on "Loading" otherwise: go to the title through the built-in route.
        engine::RoutineHandle fallback = StartRoutine(IE_LoadFallback());
        if (fallback.running()) co_await fallback;
    }
    if (m_Outcome == Outcome::Loaded && m_TargetLoaded) {
        const double due = m_TargetLoadedAt + kFadeWait;
        co_await engine::WaitUntil([due] { return engine::Time::time() + 1e-6 >= due; });
    } else if (FadeScene::Covering() && FadeScene::Instance().direction() > 0) {
        FadeScene::FadeFromWhite();  // a failed load never leaves the screen white
    }
    ClearLoadingFlag();
}

engine::Routine MgrLevel::IE_LoadFallback() {
    engine::Log::warning(std::string("scene '") + m_TargetScene + "' did not load; going to '" + kFallbackScene + "'");
    m_Outcome = Outcome::Loaded;
    m_TargetScene = kFallbackScene;
    if (FadeScene& fade = FadeScene::Instance(); !(fade.alpha() >= 1 && fade.direction() > 0)) {
        FadeScene::FadeToWhite();
        co_await engine::WaitForSeconds(kFadeWait);
    }
    PrepareSceneChange();
    auto op = StartLoad(kFallbackScene, true);
    co_await engine::WaitFor(op);
    if (!Loaded(op) || !m_TargetLoaded) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    FadeScene::FadeFromWhite();
}

// ---- the seven routes ----

engine::Routine MgrLevel::IE_LoadSceneDirect(std::string scene, float delay) {
    co_await engine::WaitForSeconds(delay);
    PrepareSceneChange();
    m_AwaitedScene = scene;
    m_TargetLoaded = false;
    engine::LoadScene(scene);  // switches at the end of this frame
    co_await engine::NextFrame{};
    if (!m_TargetLoaded) m_Outcome = Outcome::LoadFailed;
}

engine::Routine MgrLevel::IE_LoadSceneFade(std::string scene, float delay) {
    co_await engine::WaitForSeconds(delay);
    FadeScene::FadeToWhite();
    co_await engine::WaitForSeconds(kFadeWait);
    PrepareSceneChange();
    auto op = StartLoad(scene, true);
    co_await engine::WaitFor(op);
    if (!Loaded(op) || !m_TargetLoaded) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    FadeScene::FadeFromWhite();
}

engine::Routine MgrLevel::IE_LoadSceneStream(std::string scene, float delay) {
    StartSceneDownload(scene, false);
    co_await engine::WaitForSeconds(delay);
    // The download is awaited before the clean-up: a failure leaves the old scene intact.
    if (!m_SceneRequest->isDone()) co_await engine::WaitFor(m_SceneRequest);
    if (!TakeSceneBundle()) co_return;
    PrepareSceneChange();
    auto op = StartLoad(scene, true);
    co_await engine::WaitFor(op);
    if (!Loaded(op) || !m_TargetLoaded) m_Outcome = Outcome::LoadFailed;
    ReleaseSceneBundle();
}

engine::Routine MgrLevel::IE_LoadSceneStreamFade(std::string scene, float delay) {
    StartSceneDownload(scene, false);
    co_await engine::WaitForSeconds(delay);
    FadeScene::FadeToWhite();
    co_await engine::WaitForSeconds(kFadeWait);
    if (!m_SceneRequest->isDone()) co_await engine::WaitFor(m_SceneRequest);
    if (!TakeSceneBundle()) co_return;
    PrepareSceneChange();
    auto op = StartLoad(scene, true);
    co_await engine::WaitFor(op);
    if (!Loaded(op) || !m_TargetLoaded) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    FadeScene::FadeFromWhite();
    ReleaseSceneBundle();
}

engine::Routine MgrLevel::IE_LoadSceneViaLoading(std::string scene, float delay, bool fadeIn) {
    co_await engine::WaitForSeconds(delay);
    FadeScene::FadeToWhite();
    co_await engine::WaitForSeconds(kFadeWait);
    PrepareSceneChange();
    auto loading = StartLoad(kLoadingScene, false);
    co_await engine::WaitFor(loading);
    if (!Loaded(loading)) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    FadeScene::FadeFromWhite();
    co_await engine::WaitForSeconds(kLoadingShown);
    FadeScene::FadeToWhite();
    co_await engine::WaitForSeconds(kFadeWait);
    auto op = StartLoad(scene, true);
    co_await engine::WaitFor(op);
    if (!Loaded(op) || !m_TargetLoaded) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    if (fadeIn) FadeScene::FadeFromWhite();
    PurgeUnusedAssets();
}

engine::Routine MgrLevel::IE_LoadSceneViaLoadingStream(std::string scene, float delay) {
    StartSceneDownload(scene, false);
    co_await engine::WaitForSeconds(delay);
    FadeScene::FadeToWhite();
    co_await engine::WaitForSeconds(kFadeWait);
    PrepareSceneChange();
    auto loading = StartLoad(kLoadingScene, false);
    co_await engine::WaitFor(loading);
    if (!Loaded(loading)) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    FadeScene::FadeFromWhite();
    if (!m_SceneRequest->isDone()) co_await engine::WaitFor(m_SceneRequest);
    if (!TakeSceneBundle()) co_return;
    FadeScene::FadeToWhite();
    auto op = StartLoad(scene, true);
    co_await engine::WaitFor(op);
    if (!Loaded(op) || !m_TargetLoaded) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    FadeScene::FadeFromWhite();
    ReleaseSceneBundle();
}

engine::Routine MgrLevel::IE_LoadSceneViaLoadingCached(std::string scene, float delay, bool fadeIn) {
    StartSceneDownload(scene, true);
    co_await engine::WaitForSeconds(delay);
    FadeScene::FadeToWhite();
    co_await engine::WaitForSeconds(kFadeWait);
    PrepareSceneChange();
    auto loading = StartLoad(kLoadingScene, false);
    co_await engine::WaitFor(loading);
    if (!Loaded(loading)) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    FadeScene::FadeFromWhite();
    if (!m_SceneRequest->isDone()) co_await engine::WaitFor(m_SceneRequest);
    if (!TakeSceneBundle()) co_return;
    m_SceneLoad = StartLoad(scene, true);
    m_SceneLoad->allowSceneActivation = false;
    while (!m_SceneLoad->isDone() && m_SceneLoad->progress() < kActivationProgress) co_await engine::NextFrame{};
    engine::Trace::emit("scene_activation_held", {{"scene", scene}, {"progress", m_SceneLoad->progress()}});
    FadeScene::FadeToWhite();
    co_await engine::WaitForSeconds(kFadeWait);
    m_SceneLoad->allowSceneActivation = true;
    engine::Trace::emit("scene_activation_allowed", {{"scene", scene}});
    co_await engine::WaitForSeconds(kFadeWait);
    const bool ok = Loaded(m_SceneLoad) && m_TargetLoaded;
    m_SceneLoad.reset();
    if (!ok) {
        m_Outcome = Outcome::LoadFailed;
        co_return;
    }
    if (fadeIn) FadeScene::FadeFromWhite();
    ReleaseSceneBundle();
}

}  // namespace game
