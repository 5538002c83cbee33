/*
 * Tests interface points against a panel's clip rectangle and projects that rectangle to the
 * screen. Both use absolute half sizes around clipCenter in the panel's local space, so a negative
 * clipSize acts like its positive counterpart.
 */
#include "engine/ui/ui_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.h"
#include "engine/render/camera.h"

namespace engine {

bool UIPanel::contains(Vec3 world) const {
    if (!clipping) return true;
    const Vec3 local = transform().inverseTransformPoint(world);
    // Edges count as inside and z is ignored: centre 0 and size 100 accept x from -50 to 50.
    return std::fabs(local.x - clipCenter.x) <= std::fabs(clipSize.x) * 0.5f &&
           std::fabs(local.y - clipCenter.y) <= std::fabs(clipSize.y) * 0.5f;
}

Rect UIPanel::clipScreenRect(const Camera& cam) const {
    const Vec2 h{std::fabs(clipSize.x) * 0.5f, std::fabs(clipSize.y) * 0.5f};
    // Inverted infinities let the first corner set all four bounds. A rotated panel can have its
    // extremes at any corner, so all are projected.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vec2 s : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec3 w = transform().transformPoint({clipCenter.x + s.x * h.x, clipCenter.y + s.y * h.y, 0});
        const Vec2 p = cam.worldToScreenPoint(w).xy();
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {
const Registrar<UIPanel> reg("UIPanel", [](auto& t) {
    t.field("depth", &UIPanel::depth)
        .field("alpha", &UIPanel::alpha)
        .field("clipping", &UIPanel::clipping)
        .field("clipCenter", &UIPanel::clipCenter)
        .field("clipSize", &UIPanel::clipSize);
});
}  // namespace

}  // namespace engine
