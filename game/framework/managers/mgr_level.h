// The one way scenes change. A load names the target scene, a delay and one of eight load types;
// it is refused while another load runs. Before the old scene goes, the persistent managers are
// cleaned up; the white fade may cover the change, the "Loading" scene may show in between, and
// a bundle build fetches the scene's bundle first. The busy flag clears 0.3 s after the target
// scene has loaded, when the load routine ends; a failed download or load never leaves it set,
// and one that would leave the game stuck (on "Loading", on a scene that cannot be read, on the
// start movie when the title's bundle fails) goes on to the built-in title.
// A fade to white waits while a fade from white still runs, so no change flashes the screen.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/bundles.h"

namespace game {

enum class SceneLoadType : int32_t {
    Default,
    FadeAsync,
    StreamAsync,
    StreamFadeAsync,
    LoadingFadeAsync,
    LoadingStreamFadeAsync,
    LoadingCacheStreamFadeAsync,
    LoadingCacheStreamFadeInAsync,
};

// One way through a load (fetch, fades, "Loading", how the target replaces it); the rows are in
// mgr_level.cpp.
struct SceneLoadRoute;

class MgrLevel : public engine::Component {
  public:
    using SceneEvent = engine::Event<const std::string&>;
    using Token = SceneEvent::Token;

    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kFallbackScene = "title";  // where a failed load goes (built in)
    static constexpr float kFadeWait = 0.3f;                // after a fade-out, and before the flag clears
    static constexpr float kLoadingShown = 1.0f;            // the "Loading" scene stays at least this long
    static constexpr float kActivationProgress = 0.85f;     // a held load is ready at this progress

    // False while a load runs (and then nothing happens); otherwise starts the load and returns true.
    bool LoadScene(const std::string& scene, float delay, SceneLoadType type);
    bool IsLoading() const { return m_IsLoading; }
    const std::string& TargetScene() const { return m_TargetScene; }
    const std::string& BundlePath() const { return m_BundlePath; }

    // Heard with the target scene name while the old scene is cleaned up.
    template <class T>
    void AddSceneChangeListener(T* owner, void (T::*member)(const std::string&)) {
        m_SceneChangeEvent.add(owner, member);
    }
    template <class T>
    void RemoveSceneChangeListener(T* owner, void (T::*member)(const std::string&)) {
        m_SceneChangeEvent.remove(owner, member);
    }
    Token AddSceneChangeListener(const engine::Object* owner, SceneEvent::Fn fn) {
        return m_SceneChangeEvent.add(owner, std::move(fn));
    }
    void RemoveSceneChangeListener(Token t) { m_SceneChangeEvent.remove(t); }
    // Heard with the scene name when a load request is accepted.
    template <class T>
    void AddLoadRequestListener(T* owner, void (T::*member)(const std::string&)) {
        m_LoadRequestEvent.add(owner, member);
    }
    template <class T>
    void RemoveLoadRequestListener(T* owner, void (T::*member)(const std::string&)) {
        m_LoadRequestEvent.remove(owner, member);
    }
    Token AddLoadRequestListener(const engine::Object* owner, SceneEvent::Fn fn) {
        return m_LoadRequestEvent.add(owner, std::move(fn));
    }
    void RemoveLoadRequestListener(Token t) { m_LoadRequestEvent.remove(t); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Unreadable: the scene or its bundle is there but cannot be read; LoadFailed: any other
    // failed load (an unknown scene, a missing "Loading").
    enum class Outcome { Loaded, DownloadFailed, Unreadable, LoadFailed };

    void PrepareSceneChange();
    void OnSceneLoaded(const std::string& scene);
    void ClearLoadingFlag();

    engine::Routine IE_Load(std::string scene, float delay, SceneLoadType type);
    engine::Routine IE_Route(std::string scene, float delay, const SceneLoadRoute& route);
    engine::Routine IE_LoadFallback();
    bool FallsBack(const std::string& scene, const SceneLoadRoute& route) const;

    // Scene loads of the routines: the target is marked so its scene-loaded report counts.
    std::shared_ptr<engine::SceneLoadOperation> StartLoad(const std::string& scene, bool target);
    bool Loaded(const std::shared_ptr<engine::SceneLoadOperation>& op) const;
    bool TargetLoaded(const std::shared_ptr<engine::SceneLoadOperation>& op) const;
    void StartSceneDownload(const std::string& scene, bool cached);
    bool TakeSceneBundle();
    void ReleaseSceneBundle();

    SceneEvent m_SceneChangeEvent;
    SceneEvent m_LoadRequestEvent;
    std::string m_BundlePath;
    bool m_IsLoading = false;
    std::shared_ptr<engine::BundleRequest> m_SceneRequest;
    std::shared_ptr<engine::SceneLoadOperation> m_SceneLoad;
    std::string m_TargetScene;

    std::shared_ptr<engine::Bundle> m_SceneBundle;  // the fetched scene bundle, read by the scene source
    std::string m_SceneBundleName;
    Outcome m_Outcome = Outcome::Loaded;
    std::string m_AwaitedScene;  // the target whose scene-loaded report ends the load
    bool m_TargetLoaded = false;
    double m_TargetLoadedAt = 0;
    bool m_Subscribed = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::SceneLoadType> {
    static constexpr std::array names{"Default",
                                      "FadeAsync",
                                      "StreamAsync",
                                      "StreamFadeAsync",
                                      "LoadingFadeAsync",
                                      "LoadingStreamFadeAsync",
                                      "LoadingCacheStreamFadeAsync",
                                      "LoadingCacheStreamFadeInAsync"};
};
