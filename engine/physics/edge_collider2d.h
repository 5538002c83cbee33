// Edge collider: an open polyline, solid from both sides (one two-sided segment per pair of points).
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius = 0;

    void buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                     std::string& error) const override;
    void shapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
