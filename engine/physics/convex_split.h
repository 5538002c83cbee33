// Splits a simple polygon outline (concave allowed, either winding) into convex pieces of at most
// `maxVertices` vertices: ear clipping, then merging neighbouring pieces while they stay convex.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::phys {

// False with a reason when the outline is degenerate: fewer than three distinct corners, no area,
// non-finite points, or edges that cross. Pieces are counter-clockwise.
bool splitConvex(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces,
                 std::string& error);

}  // namespace engine::phys
