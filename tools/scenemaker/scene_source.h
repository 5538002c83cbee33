// A scene source (assets/scenes/source/<key>.json) made into the scene file the game loads.
// The format is described in tools/scenemaker/README.md: objects as in a scene file, plus
// "ref" names with "@name" references, reusable "kinds", "repeat" rows and "ground" strips.
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/scenemaker/scene_text.h"

namespace scenemaker {

// A mistake in a source, with the place it was found ("cardump: objects[3] 'Hills': ...").
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// World size of a sprite image, in scene units.
struct ImageSize {
    double width, height;
};
// The size of a sprite asset ("sprites/x.svg"), or nothing when it cannot be told.
using SpriteSize = std::function<std::optional<ImageSize>(const std::string& sprite)>;

// The scene document for a parsed source. `name` starts error messages.
Json makeScene(const Json& source, const std::string& name, const SpriteSize& spriteSize);

}  // namespace scenemaker
