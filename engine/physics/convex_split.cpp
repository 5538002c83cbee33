/*
 * Cleans up an outline, checks that it is simple and cuts it into convex pieces. splitConvex drops
 * near-duplicate and straight corners, turns the winding counter-clockwise and rejects crossing
 * edges, and only then cuts: a convex outline is fanned from one corner, a concave one is clipped
 * into triangles that are merged again. The order matters, because the ear and convexity tests
 * read a positive cross product as a left turn. Until the last loop, pieces are lists of indices
 * into one cleaned corner array, so shared edges are matched by integers, not by coordinates.
 */
#include "engine/physics/convex_split.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {

namespace {

// Twice the signed area of triangle o, a, b; positive when b lies left of the ray from o through
// a. For (0,0), (1,0), (0,1) it is 1.
float cross3(Vec2 o, Vec2 a, Vec2 b) { return Vec2::cross(a - o, b - o); }

// Do the closed segments p1p2 and q1q2 touch or cross?
bool segmentsMeet(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    float d1 = cross3(q1, q2, p1), d2 = cross3(q1, q2, p2);
    float d3 = cross3(p1, p2, q1), d4 = cross3(p1, p2, q2);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 a, Vec2 b, Vec2 p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
               p.y <= std::max(a.y, b.y);
    };
    // A zero means the point is on the other segment's infinite line; the box test then tells
    // whether it is within the segment. Touching ends and collinear overlaps therefore count as
    // meeting.
    if (d1 == 0 && onSegment(q1, q2, p1)) return true;
    if (d2 == 0 && onSegment(q1, q2, p2)) return true;
    if (d3 == 0 && onSegment(p1, p2, q1)) return true;
    if (d4 == 0 && onSegment(p1, p2, q2)) return true;
    return false;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner that merely
// touches an ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross3(a, b, p) >= 0 && cross3(b, c, p) >= 0 && cross3(c, a, p) >= 0;
}

// Looks at the turns only, so the polygon must already be free of crossings. Right turns up to tol
// pass, which absorbs rounding.
bool isConvex(const std::vector<Vec2>& pts, const std::vector<int>& poly, float tol) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[poly[(i + n - 1) % n]], b = pts[poly[i]], c = pts[poly[(i + 1) % n]];
        if (cross3(a, b, c) < -tol) return false;
    }
    return true;
}

// Merges two counter-clockwise pieces that share an edge; empty when they do not.
std::vector<int> mergeAcrossEdge(const std::vector<int>& p, const std::vector<int>& q) {
    size_t np = p.size(), nq = q.size();
    for (size_t s = 0; s < np; ++s) {
        int a = p[s], b = p[(s + 1) % np];
        for (size_t t = 0; t < nq; ++t) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            // With p {0,1,2} and q {0,2,3}, the edge 2-0 matches and the result is {0,1,2,3}.
            if (q[t] != b || q[(t + 1) % nq] != a) continue;
            std::vector<int> m;
            for (size_t k = 0; k < np; ++k) m.push_back(p[(s + 1 + k) % np]);  // b ... a
            for (size_t k = 2; k < nq; ++k) m.push_back(q[(t + k) % nq]);      // after a, before b
            return m;
        }
    }
    return {};
}

}  // namespace

bool splitConvex(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces,
                 std::string& error) {
    pieces.clear();
    // The fan below advances by maxVertices - 2 corners per piece; a limit of 2 would never
    // advance.
    maxVertices = std::max(maxVertices, 3);
    std::vector<Vec2> pts;
    float extent = 0;
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            error = "the outline has a point that is not a number";
            return false;
        }
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    }
    // Extent is the largest absolute coordinate, not the size of the shape, so tolerances grow
    // with distance from the origin: a reach of 100 gives 1e-4.
    const float eps = 1e-6f * std::max(extent, 1e-3f);
    for (Vec2 p : outline)
        if (pts.empty() || (p - pts.back()).sqrLength() > eps * eps) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrLength() <= eps * eps) pts.pop_back();
    // Drop corners that lie on the line through their neighbours (and zero-width spikes).
    for (bool changed = true; changed && pts.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            float len = (b - a).length() * (c - b).length();
            // Dividing out both edge lengths leaves the sine of the turn, so the limit does not
            // depend on scale. A spike that folds back also has sine zero. Each removal can
            // flatten a corner already visited, hence the repeated passes.
            if (std::fabs(cross3(a, b, c)) <= 1e-6f * len) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    if (pts.size() < 3) {
        error = "the outline needs at least 3 corners that are not on one line";
        return false;
    }
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += Vec2::cross(pts[i], pts[(i + 1) % pts.size()]);
    area *= 0.5f;
    if (std::fabs(area) <= 1e-6f * extent * extent) {
        error = "the outline encloses no area";
        return false;
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (segmentsMeet(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) {
                error = "the outline crosses itself";
                return false;
            }
        }

    std::vector<int> all(n);
    for (size_t i = 0; i < n; ++i) all[i] = static_cast<int>(i);
    const float tol = 1e-6f * extent * extent;
    std::vector<std::vector<int>> polys;
    if (isConvex(pts, all, tol)) {
        if (static_cast<int>(n) <= maxVertices) {
            polys.push_back(all);
        } else {
            // Each piece is corner 0 plus a run, and the next run starts at the last corner of
            // this one. Ten corners with a limit of 8 give {0,1..7} and {0,7,8,9}.
            for (size_t start = 1; start < n - 1;) {
                size_t end = std::min(start + static_cast<size_t>(maxVertices) - 2, n - 1);
                std::vector<int> piece{0};
                for (size_t k = start; k <= end; ++k) piece.push_back(static_cast<int>(k));
                polys.push_back(piece);
                start = end;
            }
        }
    } else {
        // Ear clipping.
        std::vector<int> v = all;
        while (v.size() > 3) {
            bool clipped = false;
            for (size_t i = 0; i < v.size(); ++i) {
                int ia = v[(i + v.size() - 1) % v.size()], ib = v[i], ic = v[(i + 1) % v.size()];
                Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
                if (cross3(a, b, c) <= 0) continue;
                bool blocked = false;
                for (int k : v) {
                    if (k == ia || k == ib || k == ic) continue;
                    if (insideTriangle(pts[k], a, b, c)) {
                        blocked = true;
                        break;
                    }
                }
                if (blocked) continue;
                polys.push_back({ia, ib, ic});
                // Cutting off ib closes the rest with the edge ia-ic, so the scan starts over on a
                // polygon with one corner fewer.
                v.erase(v.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            if (!clipped) {
                error = "the outline could not be split into convex pieces";
                return false;
            }
        }
        polys.push_back(v);
        // Merge neighbours while the result stays convex and small enough.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < polys.size() && !merged; ++i)
                for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                    // The two shared corners are counted once: two triangles make 3 + 3 - 2 = 4.
                    if (polys[i].size() + polys[j].size() - 2 > static_cast<size_t>(maxVertices)) continue;
                    std::vector<int> m = mergeAcrossEdge(polys[i], polys[j]);
                    if (m.empty() || !isConvex(pts, m, tol)) continue;
                    polys[i] = std::move(m);
                    // Since j is greater than i, the merged piece keeps its place. One list fewer
                    // per merge guarantees that the loop ends.
                    polys.erase(polys.begin() + static_cast<long>(j));
                    merged = true;
                }
        }
    }
    for (auto& poly : polys) {
        std::vector<Vec2> piece;
        for (int k : poly) piece.push_back(pts[k]);
        pieces.push_back(std::move(piece));
    }
    return true;
}

}  // namespace engine::phys
