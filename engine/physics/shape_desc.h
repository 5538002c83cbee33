// One convex Box2D shape in a body's frame, as a collider describes it, and the guards that keep
// degenerate input away from Box2D (which asserts on collinear or tiny polygons).
#pragma once
#include <box2d/box2d.h>

#include <array>
#include <string>
#include <vector>

#include "engine/physics/physics_math.h"

namespace engine::phys {

struct ShapeDesc {
    enum Kind { Polygon, Circle, Edge } kind = Polygon;
    std::array<b2Vec2, b2_maxPolygonVertices> v{};  // polygon hull (count), or edge ends (2)
    int count = 0;
    b2Vec2 center{0, 0};  // circle
    float radius = 0;     // circle radius, or the rounding of polygons and edges
};

// Smallest half-extent and radius a shape is built with (a zero-size box never reaches Box2D).
constexpr float kMinExtent = 0.005f;

// Convex hull of the points as Box2D's polygon builder computes it (same welding); false when the
// points do not span an area Box2D accepts.
bool makePolygon(const Vec2* pts, int n, float radius, ShapeDesc& out);
// A two-sided segment; false when its ends coincide.
bool makeEdge(Vec2 a, Vec2 b, float radius, ShapeDesc& out);
ShapeDesc makeCircle(Vec2 center, float radius);

// Creates the Box2D shape a description asks for (it lives in `storage`) and returns it.
struct ShapeStorage {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
};
const b2Shape* toShape(const ShapeDesc& s, ShapeStorage& storage);
// Writes a description into an existing fixture's shape of the same kind (contacts are kept).
void reshape(b2Shape& shape, const ShapeDesc& s);
bool sameKind(const b2Shape& shape, const ShapeDesc& s);

}  // namespace engine::phys
