// Drawing triangles through a material: the pipeline's texture, the tint, and for the main
// texture its UV offset and scale with repeat or clamp.
#pragma once
#include <span>

#include "engine/render/draw_context.h"

namespace engine {

class Material;

// World vertices and triangles. A null material draws the vertices' own colours untextured.
void drawWithMaterial(DrawContext& ctx, const Material* material, std::span<const DrawVertex> vertices,
                      std::span<const int> indices);

}  // namespace engine
