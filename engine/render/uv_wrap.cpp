/*
 * Cuts triangles into pieces one UV cell in size and emits each piece as a triangle fan with its
 * own vertices. For each triangle, wrapUvs walks the cells under its UV bounds and clips a fresh
 * copy against the four sides of each cell; clip has mix make the vertices at the cuts. Two
 * polygon buffers are reused throughout, swapped after each cut.
 */
#include "engine/render/uv_wrap.h"

#include <cmath>

namespace engine {

namespace {

DrawVertex mix(const DrawVertex& a, const DrawVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of `poly` where sign * (uv[axis] - bound) >= 0 (Sutherland-Hodgman, one edge).
void clip(std::vector<DrawVertex>& poly, std::vector<DrawVertex>& scratch, int axis, float bound,
          float sign) {
    scratch.clear();
    const size_t n = poly.size();
    auto dist = [&](const DrawVertex& v) { return sign * ((axis == 0 ? v.uv.x : v.uv.y) - bound); };
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex& a = poly[i];
        const DrawVertex& b = poly[(i + 1) % n];
        const float da = dist(a), db = dist(b);
        if (da >= 0) scratch.push_back(a);
        // The ends lie on different sides, so da - db cannot be zero. With da = 1 and db = -3 the
        // cut is at t = 0.25.
        if ((da >= 0) != (db >= 0)) scratch.push_back(mix(a, b, da / (da - db)));
    }
    poly.swap(scratch);
}

}  // namespace

bool wrapUvs(std::span<const DrawVertex> vertices, std::span<const int> indices,
             std::vector<DrawVertex>& outVertices, std::vector<int>& outIndices, int maxCells) {
    outVertices.clear();
    outIndices.clear();
    bool complete = true;
    long cellsUsed = 0;
    std::vector<DrawVertex> poly, scratch;
    const int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) {
            complete = false;
            continue;
        }
        const DrawVertex tri[3] = {vertices[i0], vertices[i1], vertices[i2]};
        float umin = tri[0].uv.x, umax = umin, vmin = tri[0].uv.y, vmax = vmin;
        for (const DrawVertex& v : tri) {
            umin = std::min(umin, v.uv.x), umax = std::max(umax, v.uv.x);
            vmin = std::min(vmin, v.uv.y), vmax = std::max(vmax, v.uv.y);
        }
        if (!std::isfinite(umin + umax + vmin + vmax)) {
            complete = false;
            continue;
        }
        const int ci0 = static_cast<int>(std::floor(umin)), cj0 = static_cast<int>(std::floor(vmin));
        // A bound on a whole number must not open the next cell: u from 0 to 2 gives cells 0 and
        // 1. The max keeps one cell when u is constant: at u = 3, ceil - 1 is 2, below floor's 3.
        const int ci1 = std::max(ci0, static_cast<int>(std::ceil(umax)) - 1);
        const int cj1 = std::max(cj0, static_cast<int>(std::ceil(vmax)) - 1);
        const long cells = static_cast<long>(ci1 - ci0 + 1) * (cj1 - cj0 + 1);
        // The triangle is dropped whole and uses up none of the budget, so a later, smaller one
        // may still fit.
        if (cellsUsed + cells > maxCells) {
            complete = false;
            continue;
        }
        cellsUsed += cells;
        for (int cj = cj0; cj <= cj1; ++cj)
            for (int ci = ci0; ci <= ci1; ++ci) {
                poly.assign(tri, tri + 3);
                clip(poly, scratch, 0, static_cast<float>(ci), 1);
                if (poly.size() >= 3) clip(poly, scratch, 0, static_cast<float>(ci + 1), -1);
                if (poly.size() >= 3) clip(poly, scratch, 1, static_cast<float>(cj), 1);
                if (poly.size() >= 3) clip(poly, scratch, 1, static_cast<float>(cj + 1), -1);
                if (poly.size() < 3) continue;
                const int base = static_cast<int>(outVertices.size());
                for (DrawVertex v : poly) {
                    // In cell -1, u = -0.25 becomes 0.75. The clamp absorbs rounding at the cuts.
                    v.uv = {std::clamp(v.uv.x - ci, 0.0f, 1.0f), std::clamp(v.uv.y - cj, 0.0f, 1.0f)};
                    outVertices.push_back(v);
                }
                // A clipped triangle stays convex, so a fan from its first vertex covers it: five
                // corners give three triangles.
                for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k)
                    outIndices.insert(outIndices.end(), {base, base + k, base + k + 1});
            }
    }
    return complete;
}

}  // namespace engine
