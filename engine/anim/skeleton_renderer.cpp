#include "engine/anim/skeleton_renderer.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/data/registry.h"
#include "engine/render/draw_context.h"

namespace engine {

namespace {
const Registrar<SkeletonRenderer> g_reg("SkeletonRenderer", [](auto& t) { t.template base<Renderer>(); });
}  // namespace

bool SkeletonRenderer::pose() const {
    shapes_.clear();
    const SkeletonAnimation* skel = getComponent<SkeletonAnimation>();
    if (!skel || !skel->data()) return false;
    posePlaceholder(*skel->data(), skel->state(), skel->color, shapes_);
    return !shapes_.empty();
}

Rect SkeletonRenderer::worldBounds() const {
    if (!pose()) return {};
    const Mat4& m = transform().localToWorld();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const PosedShape& s : shapes_)
        for (Vec2 p : s.outline) {
            Vec3 w = m.point(Vec3{p.x, p.y, 0});
            if (first) minX = maxX = w.x, minY = maxY = w.y, first = false;
            minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
        }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SkeletonRenderer::draw(DrawContext& ctx) {
    if (!pose()) return;
    const Mat4& m = transform().localToWorld();
    vertices_.clear();
    indices_.clear();
    for (const PosedShape& s : shapes_) {
        if (s.outline.size() < 3 || s.color.a <= 0) continue;
        int base = static_cast<int>(vertices_.size());
        for (Vec2 p : s.outline) {
            Vec3 w = m.point(Vec3{p.x, p.y, 0});
            vertices_.push_back({Vec2{w.x, w.y}, s.color, {}});
        }
        for (int i = 1; i + 1 < static_cast<int>(s.outline.size()); ++i)
            indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
    if (!indices_.empty()) ctx.drawGeometry(vertices_, indices_, nullptr);
}

}  // namespace engine
