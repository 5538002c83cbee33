/*
 * Turns a polyline into one edge shape per pair of neighbouring points, and lists its points and
 * radius as numbers for comparing shapes.
 */
#include "engine/physics/edge_collider2d.h"

#include "engine/physics/collider_fields.h"

namespace engine {

void EdgeCollider2D::buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                                 std::string& error) const {
    // An edge has a single radius, so under uneven scale the larger axis decides.
    float radius = edgeRadius * toBody.maxAxisScale();
    for (size_t i = 1; i < points.size(); ++i) {
        phys::ShapeDesc s;
        // A pair that makeEdge turns down is skipped; the rest of the line still counts.
        if (phys::makeEdge(toBody.apply(points[i - 1] + offset), toBody.apply(points[i] + offset), radius, s))
            out.push_back(s);
    }
    if (out.empty()) error = "the edge needs two points that are apart";
}

void EdgeCollider2D::shapeKey(std::vector<float>& out) const {
    for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
    out.push_back(edgeRadius);
}

namespace {
const Registrar<EdgeCollider2D> reg("EdgeCollider2D", [](auto& t) {
    phys::colliderFields(t);
    t.field("points", &EdgeCollider2D::points).field("edgeRadius", &EdgeCollider2D::edgeRadius);
    t.minSize("points", 2);
});
}  // namespace

}  // namespace engine
