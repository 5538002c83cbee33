// Where animation data lives and how it is loaded: keyframe clips and animator controllers are
// assets/animations/<name>.json, skeleton data is assets/skeletons/<name>.json. A name is the
// path below that folder without ".json" ("dino/idle"). Loaded data is cached by file path and
// shared; a file that is missing or bad logs one error naming the file and loads as null.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/data/field_codec.h"

namespace engine {

// Asset kinds for editor fields (checked against the files at scene load).
struct AnimationAssetKind {
    static constexpr const char* kind = "animation";
};
struct SkeletonAssetKind {
    static constexpr const char* kind = "skeleton";
};
using AnimationRef = AssetRef<AnimationAssetKind>;
using SkeletonRef = AssetRef<SkeletonAssetKind>;

namespace AnimAssets {

std::string animationFile(const std::string& name);  // <assets>/animations/<name>.json
std::string skeletonFile(const std::string& name);   // <assets>/skeletons/<name>.json
// The last path segment of a name ("trucks/Tip" -> "Tip").
std::string baseName(const std::string& name);

// Parses a file into JSON; false with a message naming the file.
bool readJson(const std::string& file, Json& out, std::string& error);

}  // namespace AnimAssets

// Cache of one kind of animation data, parsed from JSON by `parse` (which throws FieldError on
// bad data). Failures are remembered too, so a broken file is reported once.
template <class T>
class AnimAssetCache {
  public:
    using Parse = std::function<std::shared_ptr<const T>(const Json&, const std::string& name)>;
    AnimAssetCache(std::string what, std::function<std::string(const std::string&)> fileFor, Parse parse)
        : what_(std::move(what)), fileFor_(std::move(fileFor)), parse_(std::move(parse)) {}

    std::shared_ptr<const T> get(const std::string& name);
    void clear() { cache_.clear(); }

  private:
    std::string what_;
    std::function<std::string(const std::string&)> fileFor_;
    Parse parse_;
    std::map<std::string, std::shared_ptr<const T>> cache_;
};

template <class T>
std::shared_ptr<const T> AnimAssetCache<T>::get(const std::string& name) {
    std::string file = fileFor_(name);
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<const T> out;
    Json j;
    std::string error;
    if (name.empty()) {
        error = "empty " + what_ + " name";
    } else if (AnimAssets::readJson(file, j, error)) {
        try {
            out = parse_(j, name);
        } catch (const FieldError& e) {
            error = file + ": " + e.what();
        } catch (const nlohmann::json::exception& e) {
            error = file + ": " + e.what();
        }
    }
    if (!out) Log::error(what_ + " '" + name + "' not loaded: " + error);
    cache_[file] = out;
    return out;
}

}  // namespace engine
