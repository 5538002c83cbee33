// Built-in resources by path, optionally inside one of the fixed resource folders.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "game/framework/managers/assets.h"

namespace game {

enum class ResourceRoot : int32_t { Root, JsonRoot, PrefabRoot, AnimationRoot, TextureRoot, AudioRoot };

// "" for Root, "Jsons/", "Prefabs/", "Animations/", "Textures/", "Audios/"; null for a value
// outside the six.
const char* ResourceFolder(ResourceRoot root);

class MgrResource : public engine::Component {
  public:
    // Folder prefix + path from the built-in resources: an object template
    // (assets/templates/<path>.json), a sound clip, or the bytes of a file under assets/ (tried
    // as it is, then with ".json" and ".txt"). Empty when missing or `root` is not a folder value.
    Asset Load(const std::string& path, ResourceRoot root) const { return Load(path, root, AssetKind::Any); }
    // The same, looking only for an asset of `kind`.
    Asset Load(const std::string& path, ResourceRoot root, AssetKind kind) const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::ResourceRoot> {
    static constexpr std::array names{"Root",          "JsonRoot",    "PrefabRoot",
                                      "AnimationRoot", "TextureRoot", "AudioRoot"};
};
