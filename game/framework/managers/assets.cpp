/*
 * Turns an entry of a bundle into a clip, a template or raw bytes, and turns templates into
 * objects. LoadBundleAsset picks the form from the entry's extension and the requested kind, and
 * leaves the asset empty when they do not match. BuildDetached creates a template's single root
 * outside the scene, and InstantiateTemplateAsset hands that root to the runtime.
 * PurgeUnusedAssets drops idle cached assets, at most once a frame.
 */
#include "game/framework/managers/assets.h"

#include <algorithm>

#include "engine/audio/audio_clips.h"
#include "engine/audio/bundle_clip.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/data/bounded_json.h"
#include "engine/data/scene_file.h"

namespace game {

namespace {

std::string extensionOf(const std::string& entry) {
    size_t slash = entry.find_last_of('/');
    size_t dot = entry.find_last_of('.');
    // A dot inside a directory name is no extension: "ui.v2/readme" has its last dot at 2 and its
    // last slash at 5, so the result is empty, while "Sounds/Ding.WAV" gives ".wav".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = entry.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool isSoundFile(const std::string& ext) { return ext == ".wav" || ext == ".ogg" || ext == ".flac"; }

}  // namespace

bool Asset::is(AssetKind kind) const {
    switch (kind) {
        case AssetKind::Any:
            return static_cast<bool>(*this);
        case AssetKind::Clip:
            return clip != nullptr;
        case AssetKind::Template:
            return templ != nullptr;
        case AssetKind::Bytes:
            return bytes != nullptr;
    }
    return false;
}

Asset LoadBundleAsset(const engine::Bundle& bundle, const std::string& name, AssetKind kind) {
    Asset out;
    out.name = name;
    const std::string entry = kind == AssetKind::Clip       ? bundle.resolve(name, ".wav")
                              : kind == AssetKind::Template ? bundle.resolve(name, ".json")
                                                            : bundle.resolve(name);
    if (entry.empty()) return out;
    const std::string ext = extensionOf(entry);
    if (isSoundFile(ext)) {
        // A sound entry ends here whatever the kind, so asking for its bytes or for a template
        // gives an empty asset instead of raw audio data.
        if (kind == AssetKind::Any || kind == AssetKind::Clip)
            out.clip = engine::LoadClipFromBundle(bundle, name);
        return out;
    }
    std::string error;
    std::optional<engine::Bytes> bytes = bundle.read(entry, &error);
    if (!bytes) {
        engine::Log::error(error);
        return out;
    }
    if (ext == ".json" && kind != AssetKind::Bytes && kind != AssetKind::Clip) {
        engine::Json doc;
        std::string why;
        const bool parsed = engine::parseBoundedJson(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), doc, why);
        // Under Any, JSON that fails to parse or has no "objects" is not an error: it falls
        // through and is returned as bytes. Only a Template request logs the parse failure.
        if (!parsed && kind == AssetKind::Template)
            engine::Log::error(bundle.name() + ":" + entry + ": " + why);
        if (parsed && doc.contains("objects")) {
            auto t = std::make_shared<TemplateAsset>();
            t->path = name;
            t->file = bundle.name() + ":" + entry;
            t->doc = std::move(doc);
            out.templ = std::move(t);
            return out;
        }
        if (kind == AssetKind::Template) return out;
    }
    if (kind == AssetKind::Any || kind == AssetKind::Bytes)
        out.bytes = std::make_shared<const engine::Bytes>(std::move(*bytes));
    return out;
}

std::unique_ptr<engine::GameObject> BuildDetached(const TemplateAsset& t) {
    engine::SceneFile::Built built = engine::SceneFile::build(t.doc, t.file);
    if (!built.ok()) {
        engine::Log::error(built.error);
        return nullptr;
    }
    if (built.roots.size() != 1) {
        engine::Log::error(t.file + ": a template must hold exactly one root object");
        return nullptr;
    }
    return std::move(built.roots[0]);
}

engine::GameObject* InstantiateTemplateAsset(const TemplateAsset& t, engine::GameObject* parent) {
    std::unique_ptr<engine::GameObject> root = BuildDetached(t);
    if (!root) return nullptr;
    // Ownership passes to the runtime here, so the returned pointer does not own the object.
    return engine::Runtime::current().adopt(std::move(root), parent);
}

void PurgeUnusedAssets() {
    // Once a frame is enough: several destroys in one frame release the same things.
    static uint64_t lastFrame = UINT64_MAX;
    // The start value UINT64_MAX lets a purge in frame 0 through. With three calls in frame 120
    // only the first does the work; what is released after it waits for a call in a later frame.
    if (lastFrame == engine::Time::frameCount()) return;
    lastFrame = engine::Time::frameCount();
    engine::AudioClips::releaseUnused();
    engine::Templates::clearCache();
    engine::Trace::emit("assets_purged");
}

}  // namespace game
