// Circle collider: `radius` around `offset`; the radius grows with the larger of the x and y scales.
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    void buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                     std::string& error) const override;
    void shapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
