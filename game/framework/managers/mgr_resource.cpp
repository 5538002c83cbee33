/*
 * Resolves a folder value and a relative path to one asset, trying a template first, then a sound
 * clip, then plain file bytes. The first hit returns, so at most one of the three is filled.
 */
#include "game/framework/managers/mgr_resource.h"

#include "engine/audio/audio_clips.h"
#include "engine/data/paths.h"
#include "engine/data/scene_file.h"

namespace game {

namespace {
const engine::Registrar<MgrResource> reg("MgrResource");

// A file under assets/ for a resource path, or "".
std::string resourceFile(const std::string& full) {
    // The first existing file wins: for "Jsons/levels" a file with exactly that name hides
    // "levels.json", which in turn hides "levels.txt".
    const std::string base = engine::Paths::assets() + "/" + full;
    for (const char* ext : {"", ".json", ".txt"}) {
        std::string f = base + ext;
        if (engine::Paths::fileExists(f)) return f;
    }
    return {};
}
}  // namespace

// Each folder ends in a slash because Load joins it directly to the path. Null marks an unknown
// value, while the empty string is a valid folder.
const char* ResourceFolder(ResourceRoot root) {
    switch (root) {
        case ResourceRoot::Root:
            return "";
        case ResourceRoot::JsonRoot:
            return "Jsons/";
        case ResourceRoot::PrefabRoot:
            return "Prefabs/";
        case ResourceRoot::AnimationRoot:
            return "Animations/";
        case ResourceRoot::TextureRoot:
            return "Textures/";
        case ResourceRoot::AudioRoot:
            return "Audios/";
    }
    return nullptr;
}

Asset MgrResource::Load(const std::string& path, ResourceRoot root, AssetKind kind) const {
    Asset out;
    const char* folder = ResourceFolder(root);
    if (!folder || path.empty()) return out;
    const std::string full = folder + path;
    // The name is set before the search, so it is filled even when nothing is found; callers must
    // test templ, clip or bytes instead.
    out.name = full;
    if ((kind == AssetKind::Any || kind == AssetKind::Template) && engine::Templates::exists(full)) {
        // If the template exists but yields no document, an Any request goes on to the clip and
        // the bytes.
        if (const engine::Json* doc = engine::Templates::get(full)) {
            auto t = std::make_shared<TemplateAsset>();
            t->path = full;
            t->file = engine::Templates::fileFor(full);
            t->doc = *doc;
            out.templ = std::move(t);
            return out;
        }
    }
    if (kind == AssetKind::Any || kind == AssetKind::Clip) {
        if (engine::ClipPtr clip = engine::AudioClips::load(full)) {
            out.clip = std::move(clip);
            return out;
        }
    }
    if (kind == AssetKind::Any || kind == AssetKind::Bytes) {
        std::string file = resourceFile(full), text;
        if (!file.empty() && engine::Paths::readFile(file, text))
            out.bytes = std::make_shared<const engine::Bytes>(text.begin(), text.end());
    }
    return out;
}

}  // namespace game
