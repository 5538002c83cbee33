/*
 * Converts the outline to world space and hands the height and fraction questions to PathMath.
 * Conversion comes first, so the object's move, scale and rotation all count in the answers.
 */
#include "engine/render/paths/terrain_path.h"

#include "engine/data/registry.h"

namespace engine {

namespace {
const Registrar<TerrainPath> reg("TerrainPath", [](auto& t) { t.field("points", &TerrainPath::points); });
}  // namespace

std::vector<Vec2> TerrainPath::worldPoints() const {
    std::vector<Vec2> out;
    const Mat4& m = transform().localToWorld();
    for (Vec2 p : points) out.push_back(m.point({p.x, p.y, 0}).xy());
    return out;
}

// Transforms just the requested point instead of building the whole list.
std::optional<Vec2> TerrainPath::worldPoint(int index) const {
    if (index < 0 || index >= count()) return std::nullopt;
    const Vec2 p = points[static_cast<size_t>(index)];
    return transform().localToWorld().point({p.x, p.y, 0}).xy();
}

std::optional<float> TerrainPath::heightAt(float worldX) const {
    return PathMath::heightAtX(worldPoints(), worldX);
}

std::optional<float> TerrainPath::fractionAt(float worldX) const {
    // Not clamped: with ends at x 10 and 30, x 35 gives 1.25.
    return PathMath::fractionOfXSpan(worldPoints(), worldX);
}

}  // namespace engine
