/*
 * Plays named sounds and tracks them by name in three tables: scene sounds from the resources,
 * persistent ones, and those from bundles. A tracked play first tries Reuse, and otherwise gets
 * the clip, makes a sound object, records it and starts it. One-shots get a timer for their play
 * length that releases the source; loops get none. The timers hold a handle to the source they
 * were set for, so a newer source under the same name is left alone. Detached plays make a new,
 * unrecorded source per call and may overlap.
 */
#include "game/framework/managers/mgr_audio.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/strings.h"
#include "engine/platform/bundles.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/framework/managers/mgr_resource.h"
#include "game/framework/managers/mgr_tool.h"

namespace game {

namespace {

const engine::Registrar<MgrAudio> reg("MgrAudio");

engine::Handle<engine::GameObject>& rootHandle() {
    static engine::Handle<engine::GameObject> h;
    return h;
}

engine::GameObject* ensureRoot() {
    engine::GameObject* r = rootHandle().get();
    if (!r || r->isPendingDestroy()) {
        r = engine::CreateObject(MgrAudio::kRootName);
        rootHandle() = engine::Handle<engine::GameObject>(r);
    }
    return r;
}

// How long a source plays its clip once; infinite at pitch 0.
float playLength(const engine::AudioSource& s) { return s.duration(); }

}  // namespace

engine::GameObject* MgrAudio::AudioRoot() {
    engine::GameObject* r = rootHandle().get();
    return r && !r->isPendingDestroy() ? r : nullptr;
}

engine::ClipPtr MgrAudio::LoadClip(const std::string& name) const {
    engine::ClipPtr clip = App::Resource().Load(name, ResourceRoot::AudioRoot, AssetKind::Clip).clip;
    if (!clip) engine::Log::warning(kMissingClip + name);
    return clip;
}

MgrAudio::Source* MgrAudio::MakeSoundObject(const std::string& name, const engine::ClipPtr& clip,
                                            bool persistent) {
    // Persistent objects get no parent, since under the shared root they would go when it goes.
    // The name prefix is what Release later uses to tell these objects from others.
    engine::GameObject* obj = engine::CreateObject(kObjectPrefix + name, persistent ? nullptr : ensureRoot());
    if (persistent) engine::DontDestroyOnLoad(obj);
    Source* s = obj->addComponent<Source>();
    s->setPlayOnAwake(false);
    s->setClip(clip);
    return s;
}

void MgrAudio::StartOn(Source& s, const engine::ClipPtr& clip, bool loop, float volume, float pitch) {
    s.setClip(clip);
    s.setLoop(loop);
    s.setVolume(volume);
    s.setPitch(pitch);
    s.setPlayOnAwake(false);
    s.Play();
}

void MgrAudio::Release(Source* s) {
    if (!s || s->isPendingDestroy()) return;
    // An object carrying the prefix was made for its sound and goes whole; otherwise the source
    // sits on an object with another purpose, as PlayOn allows, and only the component is removed.
    if (engine::startsWith(s->gameObject().name(), kObjectPrefix))
        engine::Destroy(&s->gameObject());
    else
        engine::Destroy(s);
}

MgrAudio::Source* MgrAudio::Live(const Table& t, const std::string& name) {
    auto it = t.find(name);
    if (it == t.end()) return nullptr;
    Source* s = it->second.source.get();
    return s && !s->isPendingDestroy() ? s : nullptr;
}

// The tracked source a play of the name goes on with (started again if it has stopped), or null
// when a new one is to be made: a destroyed source is forgotten, and one with a stop pending is
// left to that stop. A loop asked for on a one-shot turns it looping, so it does not end with
// its clip.
MgrAudio::Source* MgrAudio::Reuse(Table& t, const std::string& name, bool loop) {
    auto it = t.find(name);
    if (it == t.end()) return nullptr;
    Source* s = Live(t, name);
    // Dropping the entry does not destroy the source. A pending stop keeps its own handle and
    // still releases the old source, while the caller goes on to track a new one under the name.
    if (!s || it->second.stopPending) {
        t.erase(it);
        return nullptr;
    }
    if (loop && !s->loop()) s->setLoop(true);
    if (!s->isPlaying()) s->Play();
    return s;
}

// Releases the source a stop or a one-shot's end was meant for, and its entry while the name
// still tracks it (a fresh source that took the name stays). True when there was a source.
bool MgrAudio::ReleaseTracked(Table& t, const std::string& name, const engine::Handle<Source>& played) {
    // Example: "ding" gets a stop due in 0.5 s and is played again at 0.2 s. The name then tracks
    // the new source, so at 0.5 s the handles differ, the entry stays and only the old source is
    // released.
    if (auto it = t.find(name); it != t.end() && it->second.source == played) t.erase(it);
    Source* s = played.get();
    Release(s);
    return s != nullptr;
}

// The name and handle are taken by value because the routine outlives the caller's arguments once
// it waits.
engine::Routine MgrAudio::IE_ReleasePersistent(std::string name, engine::Handle<Source> played, float delay,
                                               bool oneShotEnd) {
    // Runs on this manager, not on MgrTool, so a scene change neither cancels it nor leaves the
    // entry behind.
    co_await engine::WaitForSeconds(delay);
    // A one-shot turned into a loop by Reuse must not end with its first pass; an explicit stop
    // passes oneShotEnd as false and so releases loops as well.
    if (oneShotEnd && played && played->loop()) co_return;
    ReleaseTracked(m_PersistentSources, name, played);
}

MgrAudio::Source* MgrAudio::PlayTracked(const std::string& name, bool loop, float volume, float pitch,
                                        bool persistent) {
    Table& table = persistent ? m_PersistentSources : m_ResourceSources;
    // A reused source keeps the volume and pitch it has; the arguments apply only to a new one.
    if (Source* s = Reuse(table, name, loop)) return s;
    engine::ClipPtr clip = LoadClip(name);
    if (!clip) return nullptr;
    Source* s = MakeSoundObject(name, clip, persistent);
    table[name] = Tracked{engine::Handle<Source>(s)};
    StartOn(*s, clip, loop, volume, pitch);
    // The play length depends on the pitch, so it is read only after StartOn has set it. Loops and
    // endless plays get no release timer.
    if (loop || !std::isfinite(playLength(*s))) return s;
    const engine::Handle<Source> played(s);
    if (persistent) {
        StartRoutine(IE_ReleasePersistent(name, played, playLength(*s), true));
    } else {
        App::Tool().DelayCall(s->gameObject(), playLength(*s), [name, played] {
            if (played && played->loop()) return;
            ReleaseTracked(App::Audio().m_ResourceSources, name, played);
        });
    }
    return s;
}

// ---- tracked sounds from the built-in resources ----

MgrAudio::Source* MgrAudio::Play(const std::string& name, bool loop, float volume, float pitch) {
    return PlayTracked(name, loop, volume, pitch, false);
}

MgrAudio::Source* MgrAudio::PlayRandom(const std::vector<std::string>& names, bool loop) {
    if (names.empty()) {
        engine::Log::warning("PlayRandom: no names");
        return nullptr;
    }
    const std::string& name = engine::Random::choice(names);
    // A loop is tracked, so it can be stopped by name; a one-shot is detached, so picking the same
    // name twice in a row can give two overlapping sounds.
    return loop ? Play(name, true, 1, 1) : PlayDetached(name, 1, 1);
}

MgrAudio::Source* MgrAudio::PlayDetached(const std::string& name, float volume, float pitch) {
    engine::ClipPtr clip = LoadClip(name);
    if (!clip) return nullptr;
    Source* s = MakeSoundObject(name, clip, false);
    StartOn(*s, clip, false, volume, pitch);
    if (std::isfinite(playLength(*s))) engine::Destroy(&s->gameObject(), playLength(*s));
    return s;
}

void MgrAudio::StopLater(const std::string& name, float delay, bool persistentTable) {
    // The stop belongs to the sources tracked now: a play asked for after it gets a fresh source.
    auto stopping = [&name](Table& t) {
        // Marks the entry at once, so Reuse refuses it during the delay, and hands out its handle;
        // an unknown name gives an empty handle, for which ReleaseTracked has no source to
        // release.
        auto it = t.find(name);
        if (it == t.end()) return engine::Handle<Source>();
        it->second.stopPending = true;
        return it->second.source;
    };
    if (persistentTable) {
        StartRoutine(IE_ReleasePersistent(name, stopping(m_PersistentSources), delay, false));
        return;
    }
    // The captures run stopping() now, not when the delay ends, which is what ties the stop to the
    // present sources. Unused assets are purged only if there was a bundle source to release.
    App::Tool().DelayCall(delay, [name, res = stopping(m_ResourceSources), bun = stopping(m_BundleSources)] {
        MgrAudio& self = App::Audio();
        ReleaseTracked(self.m_ResourceSources, name, res);
        if (ReleaseTracked(self.m_BundleSources, name, bun)) PurgeUnusedAssets();
    });
}

bool MgrAudio::IsPlaying(const std::string& name) const {
    // The first live source found decides, in the order resources, persistent, bundles; later
    // tables are not asked.
    for (const Table* t : {&m_ResourceSources, &m_PersistentSources, &m_BundleSources})
        if (Source* s = Live(*t, name)) return s->isPlaying();
    return false;
}

// Forgets the entries without stopping any sound. Timers already set can still release their
// sources, as they hold handles of their own; the persistent table is kept.
void MgrAudio::ClearTables() {
    m_ResourceSources.clear();
    m_BundleSources.clear();
}

MgrAudio::Source* MgrAudio::PlayOn(engine::GameObject& obj, const std::string& name, bool loop, float volume,
                                   float pitch) {
    engine::ClipPtr clip = LoadClip(name);
    if (!clip) return nullptr;
    Source* s = obj.getComponent<Source>();
    const bool created = s == nullptr;
    if (created) s = obj.addComponent<Source>();
    // An existing entry for the name is kept, so Pause(name) and Stop(name) may act on another
    // source than the one started here.
    if (!m_ResourceSources.count(name)) m_ResourceSources[name] = Tracked{engine::Handle<Source>(s)};
    StartOn(*s, clip, loop, volume, pitch);
    if (!loop && std::isfinite(playLength(*s))) {
        // Releases only the source started here: its own table entry, and the component only
        // when it was added here (a source the object had is stopped, not destroyed).
        engine::Handle<Source> mine(s);
        App::Tool().DelayCall(*s, playLength(*s), [mine, created, name] {
            MgrAudio& self = App::Audio();
            if (auto it = self.m_ResourceSources.find(name);
                it != self.m_ResourceSources.end() && it->second.source == mine)
                self.m_ResourceSources.erase(it);
            if (Source* src = mine.get()) {
                if (created)
                    Release(src);
                else
                    src->Stop();
            }
        });
    }
    return s;
}

MgrAudio::Source* MgrAudio::PlayPersistent(const std::string& name, bool loop, float volume, float pitch) {
    return PlayTracked(name, loop, volume, pitch, true);
}

MgrAudio::Source* MgrAudio::Pause(const std::string& name) {
    Source* s = Live(m_ResourceSources, name);
    if (s) s->Pause();
    return s;
}

void MgrAudio::PauseAllTables(const std::string& name) {
    for (Table* t : {&m_ResourceSources, &m_BundleSources, &m_PersistentSources})
        if (Source* s = Live(*t, name)) s->Pause();
}

void MgrAudio::Stop(const std::string& name) {
    // Stops playback but keeps the sources and their entries, so a later tracked play can start
    // the same source again through Reuse; StopLater is the call that releases them.
    for (Table* t : {&m_ResourceSources, &m_BundleSources, &m_PersistentSources})
        if (Source* s = Live(*t, name)) s->Stop();
}

// ---- sounds from bundles ----

void MgrAudio::PlayFromBundle(const std::string& name, SourceCallback callback, bool loop, float volume) {
    // A loop already playing is left as it is: no load is started and the callback is not called.
    if (loop)
        if (Source* s = Live(m_BundleSources, name); s && s->isPlaying()) return;
    // The load may finish after this manager is gone, so the callback goes through a handle and
    // then does nothing.
    engine::Handle<MgrAudio> self(this);
    StartRoutine(MgrBundle::IE_LoadTypedAssetAsync(
        engine::bundleNameForPath(name), name, AssetKind::Any,
        [self, callback, name, loop, volume](const Asset& a) {
            if (MgrAudio* m = self.get()) m->PlayBundleClip(a, callback, name, loop, volume);
        },
        true));
}

MgrAudio::Source* MgrAudio::PlayBundleClip(const Asset& asset, SourceCallback callback,
                                           const std::string& name, bool loop, float volume) {
    // The table is consulted after the load, since another play of the name may have started a
    // source meanwhile; the callback then receives that one.
    Source* s = Reuse(m_BundleSources, name, loop);
    if (!s) {
        engine::ClipPtr clip = asset.clip ? asset.clip->copy() : nullptr;
        if (!clip) {
            engine::Log::warning(kMissingClip + name);
            return nullptr;
        }
        s = MakeSoundObject(name, clip, false);
        m_BundleSources[name] = Tracked{engine::Handle<Source>(s)};
        StartOn(*s, clip, loop, volume, 1);
        if (!loop && std::isfinite(playLength(*s))) {
            const engine::Handle<Source> played(s);
            App::Tool().DelayCall(s->gameObject(), playLength(*s), [played, name] {
                if (played && played->loop()) return;
                if (Source* p = played.get()) App::Prefab().DestroyObject(p->gameObject(), 0);
                if (ReleaseTracked(App::Audio().m_BundleSources, name, played)) PurgeUnusedAssets();
            });
        }
    }
    if (callback) callback(s);
    return s;
}

void MgrAudio::PlayFromBundleDetached(const std::string& name, SourceCallback callback, float volume) {
    engine::Handle<MgrAudio> self(this);
    StartRoutine(MgrBundle::IE_LoadTypedAssetAsync(
        engine::bundleNameForPath(name), name, AssetKind::Any,
        [self, callback, name, volume](const Asset& a) {
            if (MgrAudio* m = self.get()) m->PlayBundleClipDetached(a, callback, name, volume);
        },
        true));
}

MgrAudio::Source* MgrAudio::PlayBundleClipDetached(const Asset& asset, SourceCallback callback,
                                                   const std::string& name, float volume) {
    engine::ClipPtr clip = asset.clip ? asset.clip->copy() : nullptr;
    if (!clip) {
        engine::Log::warning(kMissingClip + name);
        return nullptr;
    }
    Source* s = MakeSoundObject(name, clip, false);
    StartOn(*s, clip, false, volume, 1);
    if (std::isfinite(playLength(*s))) {
        engine::Handle<engine::GameObject> obj(&s->gameObject());
        App::Tool().DelayCall(s->gameObject(), playLength(*s), [obj, name] {
            if (engine::GameObject* o = obj.get()) App::Prefab().DestroyObject(*o, 0);
            App::Audio().StopLater(name, 0, false);
        });
    }
    // Reached only with a started source: a missing clip has already returned with a warning and
    // without calling back.
    if (callback) callback(s);
    return s;
}

void MgrAudio::PlayRandomFromBundle(const std::vector<std::string>& names, SourceCallback callback) {
    if (names.empty()) {
        engine::Log::warning("PlayRandomFromBundle: no names");
        return;
    }
    // The chosen sound loops at volume 1 and is tracked, so it gets no release timer. The pick
    // needs at least one name, hence the check above.
    PlayFromBundle(engine::Random::choice(names), std::move(callback), true, 1);
}

}  // namespace game
