// Triangles of a thick polyline whose width runs from a start to an end value and whose colour
// follows a gradient along the length. The line is cut at every key time of the gradient, and
// each piece gets its own vertices, so a Fixed gradient steps sharply at its keys and a Blend
// gradient bends exactly at them.
#pragma once
#include <span>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/gradient.h"

namespace engine {

struct LineMesh {
    std::vector<DrawVertex> vertices;  // four per piece: start left, start right, end left, end right
    std::vector<int> indices;
    std::vector<float> stations;  // fractions of the length where pieces meet, 0 and 1 included
};

// Points in world units. UVs: u is the fraction of the length, v 0 on the left edge, 1 on the
// right. Fewer than two distinct points, or no length, give an empty mesh.
void buildLineMesh(std::span<const Vec2> points, float startWidth, float endWidth, const Gradient& colors,
                   bool loop, LineMesh& out);

}  // namespace engine
