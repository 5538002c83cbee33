/*
 * Turns a polyline into coloured quads, one per stretch between neighbouring stations. Points are
 * filtered first, then measured by cumulative length, and each gets a side offset for its join.
 * Stations merge the point positions with the gradient's key times, and the last loop places both
 * ends of each piece from those lengths and offsets. The output is cleared up front, so an early
 * return leaves it empty.
 */
#include "engine/render/line_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSame = 1e-6f;  // stations closer than this are one

Vec2 normalOf(Vec2 a, Vec2 b) {
    const Vec2 d = (b - a).normalized();
    return {-d.y, d.x};
}

}  // namespace

void buildLineMesh(std::span<const Vec2> input, float startWidth, float endWidth, const Gradient& colors,
                   bool loop, LineMesh& out) {
    out.vertices.clear();
    out.indices.clear();
    out.stations.clear();

    std::vector<Vec2> pts;
    // Drops non-finite points and repeats within 1e-6 units (1e-12 squared) of the last kept one,
    // since a segment without length has no direction to take a normal from.
    for (Vec2 p : input)
        if (std::isfinite(p.x) && std::isfinite(p.y) &&
            (pts.empty() || (p - pts.back()).sqrLength() > 1e-12f))
            pts.push_back(p);
    if (loop && pts.size() > 2 && (pts.front() - pts.back()).sqrLength() <= 1e-12f) pts.pop_back();
    loop = loop && pts.size() > 2;
    // The first point is repeated as the last, so the closing segment is handled like the others;
    // pts[n - 2] is then the last distinct point.
    if (loop) pts.push_back(pts.front());
    const size_t n = pts.size();
    if (n < 2) return;

    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::distance(pts[i - 1], pts[i]);
    const float total = along.back();
    if (!(total > 0)) return;

    // Unit-width join offsets: mitred where two segments meet, plain normals at open ends.
    std::vector<Vec2> joins(n);
    for (size_t i = 0; i < n; ++i) {
        const bool closedEnd = loop && (i == 0 || i == n - 1);
        const bool hasPrev = i > 0 || closedEnd, hasNext = i + 1 < n || closedEnd;
        const Vec2 nPrev =
            hasPrev ? (i > 0 ? normalOf(pts[i - 1], pts[i]) : normalOf(pts[n - 2], pts[0])) : Vec2{};
        const Vec2 nNext =
            hasNext ? (i + 1 < n ? normalOf(pts[i], pts[i + 1]) : normalOf(pts[0], pts[1])) : Vec2{};
        if (hasPrev && hasNext) {
            // The mitre is lengthened by 1 / cosHalf to keep the edges at full width: a
            // right-angle turn has cosHalf 0.707 and length 1.414. The 0.34 limit caps it at about
            // 2.94 half-widths, which the padding in LineRenderer::worldBounds counts on.
            Vec2 m = (nPrev + nNext).normalized();
            float cosHalf = Vec2::dot(m, nNext);
            if (m.sqrLength() < 0.5f || cosHalf < 0.34f) m = nNext, cosHalf = 1;  // hairpin: no spike
            joins[i] = m * (1 / cosHalf);
        } else {
            joins[i] = hasPrev ? nPrev : nNext;
        }
    }

    // Stations: every point of the polyline and every key time of the gradient.
    std::vector<float>& st = out.stations;
    for (float a : along) st.push_back(a / total);
    for (float k : colors.keyTimes()) st.push_back(k);
    std::sort(st.begin(), st.end());
    st.erase(std::unique(st.begin(), st.end(), [](float a, float b) { return b - a < kSame; }), st.end());
    // Merging keeps the earlier of two close values, so a key just below 1 may have replaced the
    // end; this restores exact ends.
    st.front() = 0;
    st.back() = 1;

    // Point and side offset at fraction t, on segment `seg` (whose ends are joins).
    auto place = [&](float t, size_t seg, Vec2& pos, Vec2& side) {
        const float d = t * total, len = along[seg + 1] - along[seg];
        const float f = len > 0 ? std::clamp((d - along[seg]) / len, 0.0f, 1.0f) : 0.0f;
        pos = pts[seg] + (pts[seg + 1] - pts[seg]) * f;
        // Pieces on both sides of a join take the same offset here, so their edges meet.
        if (std::fabs(d - along[seg]) <= kSame * total)
            side = joins[seg];
        else if (std::fabs(d - along[seg + 1]) <= kSame * total)
            side = joins[seg + 1];
        else
            side = normalOf(pts[seg], pts[seg + 1]);
        side = side * (lerpUnclamped(startWidth, endWidth, t) * 0.5f);
    };

    size_t seg = 0;
    for (size_t s = 0; s + 1 < st.size(); ++s) {
        const float ta = st[s], tb = st[s + 1];
        // The midpoint picks the segment, because a station on a join belongs to two segments and
        // ta or tb alone would be ambiguous.
        const float mid = (ta + tb) * 0.5f * total;
        while (seg + 2 < n && along[seg + 1] < mid) ++seg;
        Vec2 pa, sa, pb, sb;
        place(ta, seg, pa, sa);
        place(tb, seg, pb, sb);
        Color ca, cb;
        if (colors.mode == GradientMode::Fixed) {
            // The midpoint avoids the step: with keys at 0.3 and 1, the piece starting at 0.3 must
            // take the second colour, but evaluate(0.3) still gives the first.
            ca = cb = colors.evaluate((ta + tb) * 0.5f);  // constant over (ta, tb]
        } else {
            ca = colors.evaluate(ta);
            cb = colors.evaluate(tb);
        }
        const int base = static_cast<int>(out.vertices.size());
        out.vertices.push_back({pa + sa, ca, {ta, 0}});
        out.vertices.push_back({pa - sa, ca, {ta, 1}});
        out.vertices.push_back({pb + sb, cb, {tb, 0}});
        out.vertices.push_back({pb - sb, cb, {tb, 1}});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
}

}  // namespace engine
