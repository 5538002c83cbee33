// Every sound of the game, by clip name. A tracked sound plays on its own object "Audio:" + name
// under the scene object "Audio Root"; one source per name is remembered in a table, so a name is
// not started twice and can be stopped or asked about. A sound that does not loop is released
// after its clip's length (divided by its pitch). Table entries are handles: a source destroyed
// behind the manager's back counts as absent. The sound asked for last is the one heard: a stop
// acts on the source tracked when it was asked for, so a play after a pending stop gets a fresh
// source, and a loop asked for while a one-shot of the name is tracked turns that source looping.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/framework/managers/assets.h"

namespace game {

class MgrAudio : public engine::Component {
  public:
    using Source = engine::AudioSource;
    using SourceCallback = std::function<void(Source*)>;
    // A tracked source, and whether a stop asked for is still to come (it then belongs to no play).
    struct Tracked {
        engine::Handle<Source> source;
        bool stopPending = false;
    };
    using Table = std::map<std::string, Tracked>;

    static constexpr const char* kRootName = "Audio Root";
    static constexpr const char* kObjectPrefix = "Audio:";
    static constexpr const char* kMissingClip = "There is no this audio clip : ";

    // The object "Audio Root" of the current scene, or null before the first sound of the scene.
    static engine::GameObject* AudioRoot();

    Source* Play(const std::string& name, bool loop = false, float volume = 1, float pitch = 1);
    Source* PlayOnce(const std::string& name, float volume = 1) { return Play(name, false, volume, 1); }
    Source* PlayRandom(const std::vector<std::string>& names, bool loop);
    Source* PlayDetached(const std::string& name, float volume = 1, float pitch = 1);
    void StopLater(const std::string& name, float delay, bool persistentTable = false);
    bool IsPlaying(const std::string& name) const;
    void ClearTables();

    Source* PlayOn(engine::GameObject& obj, const std::string& name, float volume) {
        return PlayOn(obj, name, false, volume, 1);
    }
    Source* PlayOn(engine::GameObject& obj, const std::string& name, bool loop, float volume, float pitch);
    Source* PlayPersistent(const std::string& name, bool loop = false, float volume = 1, float pitch = 1);
    Source* Pause(const std::string& name);
    void PauseAllTables(const std::string& name);
    void Stop(const std::string& name);

    void PlayFromBundle(const std::string& name, SourceCallback callback, bool loop, float volume);
    void PlayFromBundle(const std::string& name, bool loop, float volume) {
        PlayFromBundle(name, nullptr, loop, volume);
    }
    void PlayFromBundle(const std::string& name, float volume) {
        PlayFromBundle(name, nullptr, false, volume);
    }
    void PlayFromBundleDefault(const std::string& name) { PlayFromBundle(name, nullptr, false, 1); }
    Source* PlayBundleClip(const Asset& asset, SourceCallback callback, const std::string& name, bool loop,
                           float volume);
    void PlayFromBundleDetached(const std::string& name, SourceCallback callback, float volume);
    void PlayFromBundleDetachedDefault(const std::string& name, float volume = 1) {
        PlayFromBundleDetached(name, nullptr, volume);
    }
    Source* PlayBundleClipDetached(const Asset& asset, SourceCallback callback, const std::string& name,
                                   float volume);
    void PlayRandomFromBundle(const std::vector<std::string>& names, SourceCallback callback);

    // Table sizes (for the scene loader's checks and tests).
    size_t ResourceCount() const { return m_ResourceSources.size(); }
    size_t BundleCount() const { return m_BundleSources.size(); }
    size_t PersistentCount() const { return m_PersistentSources.size(); }

  private:
    engine::ClipPtr LoadClip(const std::string& name) const;
    static Source* MakeSoundObject(const std::string& name, const engine::ClipPtr& clip, bool persistent);
    static void Release(Source* s);
    static Source* Live(const Table& t, const std::string& name);
    static Source* Reuse(Table& t, const std::string& name, bool loop);
    static bool ReleaseTracked(Table& t, const std::string& name, const engine::Handle<Source>& played);
    // Play and PlayPersistent: the resource table on a scene object, or the persistent one on an
    // object that survives scene loads.
    Source* PlayTracked(const std::string& name, bool loop, float volume, float pitch, bool persistent);
    engine::Routine IE_ReleasePersistent(std::string name, engine::Handle<Source> played, float delay,
                                         bool oneShotEnd);
    void StartOn(Source& s, const engine::ClipPtr& clip, bool loop, float volume, float pitch);

    Table m_ResourceSources;
    Table m_BundleSources;
    Table m_PersistentSources;
};

}  // namespace game
