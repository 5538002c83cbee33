// Polygon collider: one closed outline (either winding, concave allowed) in local space, split into
// convex pieces of at most 8 corners. A degenerate outline (under 3 corners, no area, crossing
// edges) is an error at scene load and builds nothing at run time.
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    // The convex pieces of the outline in local space; false with the reason when degenerate.
    bool convexPieces(std::vector<std::vector<Vec2>>& pieces, std::string& error) const;

    void buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                     std::string& error) const override;
    void shapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
