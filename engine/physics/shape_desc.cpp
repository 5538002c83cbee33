/*
 * Checks collider geometry before Box2D sees it, then writes it into Box2D shapes. The polygon and
 * edge builders return false on bad input and leave `out` untouched, while a circle is clamped to
 * a usable radius. toShape fills caller-owned storage through reshape, which can also update an
 * existing shape, provided sameKind holds for it.
 */
#include "engine/physics/shape_desc.h"

#include <cmath>

namespace engine::phys {

bool makePolygon(const Vec2* pts, int n, float radius, ShapeDesc& out) {
    if (n < 3) return false;
    // Weld close points the way Box2D does, then gift-wrap the hull.
    std::vector<b2Vec2> ps;
    // Squared, to match b2DistanceSquared: points closer than half the slop become one.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int i = 0; i < n; ++i) {
        b2Vec2 v = toB2(pts[i]);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        bool unique = true;
        for (const b2Vec2& p : ps)
            if (b2DistanceSquared(v, p) < weld) {
                unique = false;
                break;
            }
        if (unique) ps.push_back(v);
    }
    int m = static_cast<int>(ps.size());
    if (m < 3) return false;
    // The rightmost point, the lowest one on a tie, is certain to be a hull corner, so the wrap
    // can start and end there.
    int i0 = 0;
    for (int i = 1; i < m; ++i)
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    std::vector<int> hull;
    int ih = i0;
    // The guard ends the walk after m + 1 corners even if rounding keeps it from coming back to
    // `i0`.
    for (int guard = 0; guard <= m; ++guard) {
        hull.push_back(ih);
        int ie = 0;
        for (int j = 1; j < m; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull.back()];
            b2Vec2 v = ps[j] - ps[hull.back()];
            float c = b2Cross(r, v);
            // A negative cross product puts `j` to the right of the candidate edge, so it takes
            // over; the finished hull runs counter-clockwise.
            if (c < 0.0f) ie = j;
            // Of collinear points the farthest wins, which drops corners in the middle of an edge:
            // from (0, 0), (2, 0) beats (1, 0).
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ih = ie;
        if (ie == i0) break;
    }
    int h = static_cast<int>(hull.size());
    // A hull with too many corners is refused, not trimmed.
    if (h < 3 || h > b2_maxPolygonVertices) return false;
    float area = 0;
    for (int i = 0; i < h; ++i) {
        const b2Vec2& p = ps[hull[i]];
        const b2Vec2& q = ps[hull[(i + 1) % h]];
        // Shoelace sum; a unit square gives 1.
        area += 0.5f * b2Cross(p, q);
    }
    if (std::fabs(area) < 1e-6f) return false;
    // Every edge must be long enough for Box2D's normals.
    for (int i = 0; i < h; ++i)
        if ((ps[hull[(i + 1) % h]] - ps[hull[i]]).LengthSquared() <= b2_epsilon * b2_epsilon) return false;
    out.kind = ShapeDesc::Polygon;
    out.count = h;
    for (int i = 0; i < h; ++i) out.v[i] = ps[hull[i]];
    out.radius = std::max(radius, 0.0f);
    return true;
}

bool makeEdge(Vec2 a, Vec2 b, float radius, ShapeDesc& out) {
    if (!finite(a) || !finite(b)) return false;
    if ((b - a).sqrLength() < b2_linearSlop * b2_linearSlop) return false;
    out.kind = ShapeDesc::Edge;
    out.count = 2;
    out.v[0] = toB2(a);
    out.v[1] = toB2(b);
    out.radius = std::max(radius, 0.0f);
    return true;
}

ShapeDesc makeCircle(Vec2 center, float radius) {
    ShapeDesc s;
    s.kind = ShapeDesc::Circle;
    s.center = toB2(center);
    // A negative radius counts by its size, so -2 gives 2, while 0, NaN and infinity give
    // kMinExtent.
    s.radius = std::isfinite(radius) ? std::max(std::fabs(radius), kMinExtent) : kMinExtent;
    return s;
}

// The casts are unchecked, so the shape must already be of the kind `s` names.
void reshape(b2Shape& shape, const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeDesc::Polygon: {
            auto& p = static_cast<b2PolygonShape&>(shape);
            p.Set(s.v.data(), s.count);
            // Written in both cases, so a reused shape does not keep an earlier rounding.
            p.m_radius = s.radius > 0 ? s.radius : b2_polygonRadius;
            break;
        }
        case ShapeDesc::Circle: {
            auto& c = static_cast<b2CircleShape&>(shape);
            c.m_p = s.center;
            c.m_radius = s.radius;
            break;
        }
        case ShapeDesc::Edge: {
            auto& e = static_cast<b2EdgeShape&>(shape);
            e.SetTwoSided(s.v[0], s.v[1]);
            e.m_radius = s.radius > 0 ? s.radius : b2_polygonRadius;
            break;
        }
    }
}

// The result points into `st`: it lasts as long as the storage and is overwritten by the next
// description of the same kind.
const b2Shape* toShape(const ShapeDesc& s, ShapeStorage& st) {
    switch (s.kind) {
        case ShapeDesc::Polygon:
            reshape(st.polygon, s);
            return &st.polygon;
        case ShapeDesc::Circle:
            reshape(st.circle, s);
            return &st.circle;
        case ShapeDesc::Edge:
            reshape(st.edge, s);
            return &st.edge;
    }
    return nullptr;
}

bool sameKind(const b2Shape& shape, const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeDesc::Polygon:
            return shape.GetType() == b2Shape::e_polygon;
        case ShapeDesc::Circle:
            return shape.GetType() == b2Shape::e_circle;
        case ShapeDesc::Edge:
            return shape.GetType() == b2Shape::e_edge;
    }
    return false;
}

}  // namespace engine::phys
