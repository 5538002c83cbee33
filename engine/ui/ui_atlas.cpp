/*
 * Loads atlas descriptions from JSON and keeps them by name until clearCache. get looks in the
 * cache first, then reads the file and lets parse check it; parse returns an atlas only when every
 * entry is valid, so one bad sprite rejects the whole document. Images are not part of the atlas:
 * texture finds the sprite's file by name and asks Textures for it at each call.
 */
#include "engine/ui/ui_atlas.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/data/paths.h"
#include "engine/data/scene_file.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the cache is ready even when another file's
// static initialisation asks for it.
std::map<std::string, std::shared_ptr<const UIAtlas>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const UIAtlas>, std::less<>> atlases;
    return atlases;
}
}  // namespace

std::shared_ptr<UIAtlas> UIAtlas::parse(const Json& doc, const std::string& name, std::string& error) {
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        error = "expected an object with a \"sprites\" array";
        return nullptr;
    }
    auto atlas = std::make_shared<UIAtlas>();
    atlas->name_ = name;
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < doc["sprites"].size(); ++i) {
        const Json& s = doc["sprites"][i];
        const std::string where = "sprites[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            error = where + ": expected {\"name\": string, \"file\": string}";
            return nullptr;
        }
        Sprite sp{s["name"].get<std::string>(), s["file"].get<std::string>()};
        if (sp.name.empty() || sp.file.empty()) {
            error = where + ": empty name or file";
            return nullptr;
        }
        if (!seen.insert(sp.name).second) {
            error = where + ": duplicate sprite name '" + sp.name + "'";
            return nullptr;
        }
        atlas->sprites_.push_back(std::move(sp));
    }
    return atlas;
}

std::shared_ptr<const UIAtlas> UIAtlas::get(const std::string& name) {
    auto& c = cache();
    if (auto it = c.find(name); it != c.end()) return it->second;
    const std::string path = Paths::assets() + "/atlases/" + name + ".json";
    Json doc;
    std::string error;
    std::shared_ptr<const UIAtlas> atlas;
    if (SceneFile::parseFile(path, doc, error)) atlas = parse(doc, name, error);
    if (!atlas) Log::error("atlas '" + name + "': " + error);
    // Null is stored as well, so a file that failed is not read again until clearCache.
    c[name] = atlas;  // a bad atlas is reported once
    return atlas;
}

// Atlases still held by callers survive, since ownership is shared.
void UIAtlas::clearCache() { cache().clear(); }

// The pointer refers into sprites_, so it is good only while the atlas lives.
const UIAtlas::Sprite* UIAtlas::find(std::string_view spriteName) const {
    for (const Sprite& s : sprites_)
        if (s.name == spriteName) return &s;
    return nullptr;
}

std::shared_ptr<Texture> UIAtlas::texture(std::string_view spriteName) const {
    const Sprite* s = find(spriteName);
    return s ? Textures::get(s->file) : nullptr;
}

}  // namespace engine
