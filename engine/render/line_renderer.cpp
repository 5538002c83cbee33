/*
 * Keeps a line's positions within bounds and draws them. draw calls buildMesh, which takes the
 * points through worldPoints into scratch_ and fills mesh_ anew on each call, so edits to the
 * public fields need no notification. worldBounds uses worldPoints too but builds no mesh; it pads
 * the points' box by an estimate of how far corners reach.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/render/material_draw.h"

namespace engine {

namespace {

const Registrar<LineRenderer> reg("LineRenderer", [](auto& t) {
    t.template base<Renderer>();
    t.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("colorGradient", &LineRenderer::colorGradient)
        .field("materials", &LineRenderer::materials);
});

}  // namespace

void LineRenderer::reportIndex(const char* what, int index) const {
    // One flag serves reads and writes, so a bad getPosition also silences later bad setPosition
    // calls on this line; it is mutable so that the const getter can set it.
    if (reported_) return;
    reported_ = true;
    Log::warning("LineRenderer '" + name() + "': " + what + " index " + std::to_string(index) +
                 " is outside the " + std::to_string(positionCount()) + " positions");
}

void LineRenderer::setPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

bool LineRenderer::setPosition(int index, Vec3 p) {
    // Checked while still signed: cast to size_t, -1 would become a huge index.
    if (index < 0 || index >= positionCount()) {
        reportIndex("SetPosition", index);
        return false;
    }
    positions[static_cast<size_t>(index)] = p;
    return true;
}

int LineRenderer::setPositions(std::span<const Vec3> points) {
    // Never grows the line: 5 points given to a line of 3 write 3 and return 3, so call
    // setPositionCount first.
    const size_t n = std::min(points.size(), positions.size());
    std::copy_n(points.begin(), n, positions.begin());
    return static_cast<int>(n);
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        reportIndex("GetPosition", index);
        return {};
    }
    return positions[static_cast<size_t>(index)];
}

int LineRenderer::getPositions(std::span<Vec3> out) const {
    const size_t n = std::min(out.size(), positions.size());
    std::copy_n(positions.begin(), n, out.begin());
    return static_cast<int>(n);
}

void LineRenderer::worldPoints(std::vector<Vec2>& out) const {
    out.clear();
    if (useWorldSpace) {
        for (const Vec3& p : positions) out.push_back(p.xy());
        return;
    }
    const Mat4& m = transform().localToWorld();
    // The full 3D point is transformed before z is dropped, since a rotation can turn z into x or
    // y.
    for (const Vec3& p : positions) out.push_back(m.point(p).xy());
}

// The returned reference is to mesh_, which the next call overwrites.
const LineMesh& LineRenderer::buildMesh() {
    worldPoints(scratch_);
    buildLineMesh(scratch_, startWidth, endWidth, colorGradient, loop, mesh_);
    return mesh_;
}

Rect LineRenderer::worldBounds() const {
    if (positions.size() < 2) return {};
    std::vector<Vec2> pts;
    worldPoints(pts);
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vec2 p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The limits are still inverted when no point was finite.
    if (minX > maxX) return {};
    // Mitred corners reach out up to about 1.5 widths.
    const float pad = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 1.5f;
    // Points (0, 0) and (4, 0) with widths 1 and 2 give pad 3 and the rectangle {-3, -3, 10, 6}.
    return {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
}

void LineRenderer::draw(DrawContext& ctx) {
    const LineMesh& m = buildMesh();
    if (m.indices.empty()) return;
    drawWithMaterial(ctx, sharedMaterial(), m.vertices, m.indices);
}

}  // namespace engine
