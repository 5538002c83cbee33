// "ground": a road line that cars drive on, made into one object: an EdgeCollider2D along the
// points, and per straight piece of the line one tiled sprite per strip (grass, soil...) that
// follows the piece's slope. A strip says how far above ("top") and below ("bottom") the line it
// reaches; its image is repeated along the piece a whole number of times, stretched to fit.
#pragma once
#include <functional>
#include <string>

#include "tools/scenemaker/scene_source.h"

namespace scenemaker {

// Resolves a strip's "kind" (`at` names the strip for messages).
using StripKinds = std::function<Json(const Json& strip, const std::string& at)>;

// The object entry (with its children) for a ground entry. `where` starts error messages.
Json makeGround(const Json& entry, const std::string& where, const SpriteSize& spriteSize,
                const StripKinds& kinds);

}  // namespace scenemaker
