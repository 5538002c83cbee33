/*
 * Measures polylines by summing straight segments and answers questions about x from 2D points.
 * pointAtFraction, fractionOfXSpan and heightAtX first ask problemOf or xSpanProblemOf whether
 * there is a usable length or span, and return nothing if not, so a caller can run the same check
 * to learn the reason. pointAtFraction then turns its fraction into a distance and leaves the walk
 * to pointAtDistance.
 */
#include "engine/render/paths/path_math.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;
}

const char* pathProblemText(PathProblem p) {
    switch (p) {
        case PathProblem::None:
            return "none";
        case PathProblem::Empty:
            return "the path has no points";
        case PathProblem::ZeroLength:
            return "the path has no length";
        case PathProblem::SharedEndX:
            return "the ends of the path share an x";
    }
    return "?";
}

namespace PathMath {

PathProblem problemOf(std::span<const Vec3> points) {
    if (points.empty()) return PathProblem::Empty;
    // Negating the greater-than makes a NaN length count as no length too. A single point also
    // ends up here.
    if (!(length(points) > kTiny)) return PathProblem::ZeroLength;
    return PathProblem::None;
}

PathProblem xSpanProblemOf(std::span<const Vec2> points) {
    if (points.empty()) return PathProblem::Empty;
    // Only the two ends are compared, so a path that returns to its starting x is refused however
    // long it is.
    if (!(std::fabs(points.back().x - points.front().x) > kTiny)) return PathProblem::SharedEndX;
    return PathProblem::None;
}

float length(std::span<const Vec3> points) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vec3::distance(points[i - 1], points[i]);
    return total;
}

float length(std::span<const Vec2> points) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vec2::distance(points[i - 1], points[i]);
    return total;
}

std::optional<Vec3> pointAtDistance(std::span<const Vec3> points, float distance) {
    if (points.empty()) return std::nullopt;
    if (!(distance > 0)) return points.front();  // also NaN
    for (size_t i = 1; i < points.size(); ++i) {
        const float seg = Vec3::distance(points[i - 1], points[i]);
        // distance holds what is left after the segments already passed. With points at x 0, 3 and
        // 7 and distance 5, the first segment leaves 2, and 2 / 4 of the second gives x 5. Testing
        // seg > 0 keeps repeated points from dividing by zero.
        if (distance <= seg && seg > 0) return points[i - 1] + (points[i] - points[i - 1]) * (distance / seg);
        distance -= seg;
    }
    return points.back();
}

std::optional<Vec3> pointAtFraction(std::span<const Vec3> points, float fraction) {
    if (problemOf(points) != PathProblem::None) return std::nullopt;
    // An infinite fraction goes to the start, not the end, because only finite values are clamped.
    const float f = std::isfinite(fraction) ? clamp01(fraction) : 0.0f;
    return pointAtDistance(points, f * length(points));
}

std::optional<float> fractionOfXSpan(std::span<const Vec2> points, float x) {
    if (xSpanProblemOf(points) != PathProblem::None) return std::nullopt;
    // The signs cancel for a path running right to left: from x 10 to x 0, x 4 gives -6 / -10 =
    // 0.6.
    return (x - points.front().x) / (points.back().x - points.front().x);
}

std::optional<float> heightAtX(std::span<const Vec2> points, float x) {
    if (xSpanProblemOf(points) != PathProblem::None || !std::isfinite(x)) return std::nullopt;
    const float lo = std::min(points.front().x, points.back().x),
                hi = std::max(points.front().x, points.back().x);
    if (x < lo || x > hi) return std::nullopt;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        const float dx = b.x - a.x;
        if (std::fabs(dx) <= kTiny) return std::max(a.y, b.y);  // a vertical step: its top
        // From (2, 1) to (6, 3), x 3 is a quarter of the way, so y is 1 + 2 * 0.25 = 1.5.
        return a.y + (b.y - a.y) * ((x - a.x) / dx);
    }
    return std::nullopt;
}

}  // namespace PathMath

}  // namespace engine
