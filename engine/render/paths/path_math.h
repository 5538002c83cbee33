// Measures along paths given as point lists (polylines). A degenerate path is reported through an
// empty result and a PathProblem, never divided by: no points, no length, or (for questions
// about the x span, such as "how far along is x") ends that share an x.
#pragma once
#include <optional>
#include <span>

#include "engine/core/math.h"

namespace engine {

enum class PathProblem { None, Empty, ZeroLength, SharedEndX };
const char* pathProblemText(PathProblem p);

namespace PathMath {

PathProblem problemOf(std::span<const Vec3> points);
PathProblem xSpanProblemOf(std::span<const Vec2> points);

float length(std::span<const Vec3> points);
float length(std::span<const Vec2> points);
// The point `distance` along the path (clamped to its ends); none for an empty path.
std::optional<Vec3> pointAtDistance(std::span<const Vec3> points, float distance);
// The point at a fraction of the length (clamped to [0, 1]); none for an empty or zero-length path.
std::optional<Vec3> pointAtFraction(std::span<const Vec3> points, float fraction);
// (x - first.x) / (last.x - first.x), not clamped; none when the ends share an x.
std::optional<float> fractionOfXSpan(std::span<const Vec2> points, float x);
// The path's y at x, linear between points, for a path whose x only grows or only shrinks;
// none outside its x range or when its ends share an x.
std::optional<float> heightAtX(std::span<const Vec2> points, float x);

}  // namespace PathMath

}  // namespace engine
