/*
 * Gives a collider one circle around its mapped offset; it stays round under uneven scale, so
 * radius 0.5 at scale {2, 3} becomes 1.5, and a changed radius alters the key and forces a
 * rebuild.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/physics/collider_fields.h"

namespace engine {

void CircleCollider2D::buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                                   std::string&) const {
    out.push_back(phys::makeCircle(toBody.apply(offset), radius * toBody.maxAxisScale()));
}

void CircleCollider2D::shapeKey(std::vector<float>& out) const { out.push_back(radius); }

namespace {
const Registrar<CircleCollider2D> reg("CircleCollider2D", [](auto& t) {
    phys::colliderFields(t);
    t.field("radius", &CircleCollider2D::radius);
});
}  // namespace

}  // namespace engine
