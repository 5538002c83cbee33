/*
 * Rewrites a triangle list so that each piece stays near the target and under the size limit.
 * fit() returns at once when nothing breaks either rule; otherwise it keeps the good leading
 * indices, then clips each offender to a polygon, fans that into triangles and lets Output::add
 * halve the ones still too large. New vertices are appended to the caller's list while the new
 * indices grow apart from the old, so indices kept from the input stay valid throughout.
 */
#include "engine/render/soft_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::SoftTriangles {

namespace {

struct Bounds {
    float x0, y0, x1, y1;
};

// NaN fails every comparison in within(), so such a vertex reaches the slow path, where this test
// drops its triangle before any interpolation.
bool finite(const SDL_Vertex& p) { return std::isfinite(p.position.x) && std::isfinite(p.position.y); }

bool within(const SDL_Vertex& p, const Bounds& b) {
    return p.position.x >= b.x0 && p.position.x <= b.x1 && p.position.y >= b.y0 && p.position.y <= b.y1;
}

// True only when all three corners lie beyond the same edge. A triangle that passes outside a
// corner of the bounds gets through and is then clipped to nothing.
bool allOutside(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Bounds& r) {
    auto all = [&](auto test) { return test(a) && test(b) && test(c); };
    return all([&](const SDL_Vertex& p) { return p.position.x < r.x0; }) ||
           all([&](const SDL_Vertex& p) { return p.position.x > r.x1; }) ||
           all([&](const SDL_Vertex& p) { return p.position.y < r.y0; }) ||
           all([&](const SDL_Vertex& p) { return p.position.y > r.y1; });
}

// Rounds to nearest: halfway from 0 to 255 is 127.5, stored as 128. t must stay within 0 to 1 for
// the result to fit a byte.
Uint8 mix(Uint8 a, Uint8 b, float t) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); }

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
         mix(a.color.a, b.color.a, t)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
         a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// A convex polygon of at most a triangle clipped by four half-planes.
using Polygon = std::vector<SDL_Vertex>;

// Keeps the part of `in` where `distance` (signed, >= 0 inside) holds.
template <class Distance>
Polygon clipBy(const Polygon& in, Distance distance) {
    Polygon out;
    for (size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& p = in[i];
        const SDL_Vertex& q = in[(i + 1) % in.size()];
        const float dp = distance(p), dq = distance(q);
        if (dp >= 0) out.push_back(p);
        // The signs differ here, so dp - dq cannot be zero. With dp = 3 and dq = -1 the crossing
        // is at t = 0.75.
        if ((dp >= 0) != (dq >= 0)) out.push_back(lerp(p, q, dp / (dp - dq)));
    }
    return out;
}

Polygon clip(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Bounds& r) {
    // Each half-plane adds at most one corner, so at most seven come out. An empty polygon passes
    // through the remaining clips unchanged.
    Polygon poly{a, b, c};
    poly = clipBy(poly, [&](const SDL_Vertex& p) { return p.position.x - r.x0; });
    poly = clipBy(poly, [&](const SDL_Vertex& p) { return r.x1 - p.position.x; });
    poly = clipBy(poly, [&](const SDL_Vertex& p) { return p.position.y - r.y0; });
    poly = clipBy(poly, [&](const SDL_Vertex& p) { return r.y1 - p.position.y; });
    return poly;
}

struct Output {
    std::vector<SDL_Vertex>& vertices;
    std::vector<int> indices;
    int side;

    void add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
        // Halving both sides quarters the box; ten halvings cover any target a texture can be drawn on.
        if (depth < 10 && boxTimesSide(a, b, c, side) >= kMaxBoxTimesSide) {
            // The midpoints give four triangles with boxes half as wide and high. With side 1024,
            // a 511 x 511 box counts 512 * 512 * 1024 = 268435456, over the limit of 134217728;
            // its quarters count 257 * 257 * 1024 = 67634176 and are stored.
            const SDL_Vertex ab = lerp(a, b, 0.5f), bc = lerp(b, c, 0.5f), ca = lerp(c, a, 0.5f);
            add(a, ab, ca, depth + 1);
            add(ab, b, bc, depth + 1);
            add(ca, bc, c, depth + 1);
            add(ab, bc, ca, depth + 1);
            return;
        }
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
};

}  // namespace

long long boxTimesSide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureSide) {
    const float w = std::max({a.position.x, b.position.x, c.position.x}) -
                    std::min({a.position.x, b.position.x, c.position.x});
    const float h = std::max({a.position.y, b.position.y, c.position.y}) -
                    std::min({a.position.y, b.position.y, c.position.y});
    // The extra pixel makes a box with no width count as 1 rather than cancel the product, and an
    // untextured side of 0 counts as 1 too.
    return static_cast<long long>(std::ceil(w + 1)) * static_cast<long long>(std::ceil(h + 1)) *
           std::max(1, textureSide);
}

void fit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, SDL_Rect target, int textureSide) {
    // An 800 x 600 target at the origin gives bounds from -1 to 801 and -1 to 601.
    const Bounds bounds{static_cast<float>(target.x) - 1, static_cast<float>(target.y) - 1,
                        static_cast<float>(target.x + target.w) + 1,
                        static_cast<float>(target.y + target.h) + 1};
    auto fits = [&](size_t t) {
        const SDL_Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]],
                         &c = vertices[indices[t + 2]];
        return within(a, bounds) && within(b, bounds) && within(c, bounds) &&
               boxTimesSide(a, b, c, textureSide) < kMaxBoxTimesSide;
    };
    size_t t = 0;
    while (t + 2 < indices.size() && fits(t)) t += 3;
    if (t + 2 >= indices.size()) return;  // the common case: every triangle fits as it is

    Output out{vertices, std::vector<int>(indices.begin(), indices.begin() + static_cast<long>(t)),
               textureSide};
    for (; t + 2 < indices.size(); t += 3) {
        if (fits(t)) {
            out.indices.insert(out.indices.end(), {indices[t], indices[t + 1], indices[t + 2]});
            continue;
        }
        // Copies: `add` grows the vertex list these would point into.
        const SDL_Vertex a = vertices[indices[t]], b = vertices[indices[t + 1]], c = vertices[indices[t + 2]];
        if (!finite(a) || !finite(b) || !finite(c) || allOutside(a, b, c, bounds)) continue;
        const Polygon piece = clip(a, b, c, bounds);
        // A fan around the first corner: five corners give three triangles, fewer than three give
        // none. Writing i + 1 < size() avoids the unsigned wrap of size() - 2 on an empty piece.
        for (size_t i = 1; i + 1 < piece.size(); ++i) out.add(piece[0], piece[i], piece[i + 1], 0);
    }
    indices = std::move(out.indices);
}

}  // namespace engine::SoftTriangles
