// Box collider: `size` centred on `offset`, rotated and scaled with its object. Added at run time
// without a size, it takes the bounds of the object's sprite (see Physics2D::setSpriteBoundsProvider),
// else 1 x 1; it is never built with a zero extent.
#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{};           // zero until Awake: then sized to the sprite, or 1 x 1
    float edgeRadius = 0;  // rounds the corners (grows the box)

    void Awake() override;
    void buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                     std::string& error) const override;
    void shapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
