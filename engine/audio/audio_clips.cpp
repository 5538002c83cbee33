/*
 * Caches decoded clips by the exact path they were asked for and finds the file behind a path.
 * load() looks in the cache, then resolves and decodes without holding the lock, and takes it
 * again to store the result. A running count of requests orders the entries by recency, which
 * releaseUnused() uses to choose the idle clips to keep. One mutex guards the map and the count.
 */
#include "engine/audio/audio_clips.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/paths.h"

namespace engine {

namespace {

struct Entry {
    ClipPtr clip;
    // Value of Cache::asks at the latest load(); higher is more recent.
    uint64_t lastAsked = 0;
};
struct Cache {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> byPath;
    uint64_t asks = 0;
};
Cache& cache() {
    static Cache c;
    return c;
}

bool hasSoundExtension(const std::string& path) {
    for (const char* ext : {".wav", ".WAV", ".ogg", ".flac", ".aif", ".aiff"}) {
        std::string_view e(ext);
        // Case matters, and a bare ".wav" with nothing before it does not count.
        if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// The clip name of a path: its last component, without a ".wav" ending.
std::string nameOf(const std::string& path) {
    // "Audios/Click.wav" gives "Click", while "Audios/Hit.ogg" keeps its ending and gives
    // "Hit.ogg".
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (std::string_view ext : {".wav", ".WAV"})
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            name.resize(name.size() - ext.size());
    return name;
}

// The comma expression registers the kind during static initialisation; the value itself is just
// true.
const bool g_kindRegistered = (AudioClips::registerAssetKind(), true);

}  // namespace

std::string AudioClips::resolve(const std::string& path) {
    if (path.empty()) return {};
    auto tryIn = [&](const std::string& base) -> std::string {
        // The added ending is tried first, so for "Hit.ogg" a file "Hit.ogg.wav" wins over
        // "Hit.ogg".
        if (Paths::fileExists(base + ".wav")) return base + ".wav";
        if (hasSoundExtension(base) && Paths::fileExists(base)) return base;
        return {};
    };
    if (path.front() == '/') return tryIn(path);
    for (const std::string* dir : {&Paths::generated(), &Paths::assets()})
        if (std::string f = tryIn(*dir + "/" + path); !f.empty()) return f;
    return {};
}

ClipPtr AudioClips::load(const std::string& path) {
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.byPath.find(path);
        if (it != c.byPath.end()) {
            it->second.lastAsked = ++c.asks;
            return it->second.clip;
        }
    }
    std::string file = resolve(path);
    if (file.empty()) return nullptr;
    std::string error;
    ClipPtr decoded = AudioClip::decodeFile(file, nameOf(path), &error);
    if (!decoded) {
        Log::error(error);
        return nullptr;
    }
    // The decoded clip is already published and const, so a second one is built around the same
    // samples to carry the path. The first dies on return, leaving the samples with one owner.
    auto named = std::make_shared<AudioClip>(AudioClip::Token{}, decoded->name_, decoded->samples_,
                                             decoded->channels_, decoded->sampleRate_);
    named->path_ = path;
    ClipPtr clip = AudioClip::publish(std::move(named));
    std::lock_guard lock(c.mutex);
    // If another thread stored this path during decoding, emplace keeps that entry and both
    // callers get the same clip.
    auto [it, inserted] = c.byPath.emplace(path, Entry{std::move(clip), 0});
    it->second.lastAsked = ++c.asks;
    return it->second.clip;
}

bool AudioClips::exists(const std::string& path) {
    {
        Cache& c = cache();
        std::lock_guard lock(c.mutex);
        // Only a look: it leaves lastAsked alone, so checking a path does not make its clip
        // recent.
        if (c.byPath.count(path)) return true;
    }
    return !resolve(path).empty();
}

void AudioClips::clearCache() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.byPath.clear();
}

void AudioClips::releaseUnused(size_t keepIdleBytes) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    // Idle: neither the clip nor its samples (shared by copies) are held outside the cache.
    std::vector<decltype(c.byPath)::iterator> idle;
    for (auto it = c.byPath.begin(); it != c.byPath.end(); ++it) {
        const ClipPtr& clip = it->second.clip;
        // The cache's own reference makes the count 1; the second test spots a copy() that still
        // shares the samples.
        if (clip.use_count() == 1 && clip->sampleData().use_count() == 1) idle.push_back(it);
    }
    std::sort(idle.begin(), idle.end(),
              [](auto a, auto b) { return a->second.lastAsked > b->second.lastAsked; });
    size_t kept = 0;
    for (auto it : idle) {
        const size_t bytes = it->second.clip->samples().size() * sizeof(int16_t);
        // A clip that does not fit is dropped, but smaller, older ones may still fit. With a 4 MB
        // limit and idle clips of 3, 2 and 1 MB, newest first, the 3 and the 1 stay.
        if (kept + bytes <= keepIdleBytes) {
            kept += bytes;
        } else {
            c.byPath.erase(it);
        }
    }
}

void AudioClips::registerAssetKind() {
    (void)g_kindRegistered;
    AssetCatalog::registerKind(ClipKind::kind, [](const std::string& path) { return exists(path); });
}

}  // namespace engine
