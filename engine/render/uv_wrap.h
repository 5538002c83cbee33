// Texture repeat on top of a drawing path that clamps UVs: triangles are split along the integer
// u and v lines so that each piece lies in one texture cell, and each piece's UVs are moved into
// [0, 1]. Positions and colours are interpolated at the cuts.
#pragma once
#include <span>
#include <vector>

#include "engine/render/draw_context.h"

namespace engine {

// Appends the pieces to `outVertices` / `outIndices` (cleared first). False when the triangles
// would need more than `maxCells` cells in all (the cells beyond are left out) or an index is
// out of range (that triangle is left out).
bool wrapUvs(std::span<const DrawVertex> vertices, std::span<const int> indices,
             std::vector<DrawVertex>& outVertices, std::vector<int>& outIndices, int maxCells = 4096);

}  // namespace engine
