// The clip cache. Clips are loaded by resource path ("Audios/" + name): the file is
// <Paths::generated()>/<path>.wav (made by the sound maker), else <Paths::assets()>/<path>.wav; a
// path that already ends in a sound-file extension is also tried as it is, and an absolute path
// names a file directly. A missing or undecodable clip gives null: the caller reports it.
#pragma once
#include <cstddef>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClips {
  public:
    static constexpr const char* kFolder = "Audios/";

    // The cached clip, loaded on first use; null when missing (not cached, so a clip made later is found).
    static ClipPtr load(const std::string& path);
    // load(kFolder + name).
    static ClipPtr named(const std::string& name) { return load(kFolder + name); }
    // The file a path resolves to, or "" when there is none.
    static std::string resolve(const std::string& path);
    // True when the clip is cached or its file exists (the "clip" asset kind).
    static bool exists(const std::string& path);
    static void clearCache();
    // What a scene change may let go: clips only the cache holds are dropped, except the most
    // recently asked for of them up to `keepIdleBytes` of samples (so a clip the next scene asks
    // for again is not decoded again, while memory stays bounded over any number of scenes). A
    // clip still held elsewhere stays cached: asking for it again gives it, not a second copy.
    static constexpr size_t kKeptIdleBytes = size_t(4) << 20;
    static void releaseUnused(size_t keepIdleBytes = kKeptIdleBytes);
    // Registers the "clip" kind with the asset catalogue (done at start-up; repeatable).
    static void registerAssetKind();
};

}  // namespace engine
