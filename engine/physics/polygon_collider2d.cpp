/*
 * Turns a polygon outline into convex shapes for Box2D. The outline is split in local space, then
 * each piece is moved by the offset, mapped into the body's frame and rebuilt as a hull. The
 * registered check runs the same split, so an outline it refuses also builds no shapes.
 */
#include "engine/physics/polygon_collider2d.h"

#include "engine/physics/collider_fields.h"
#include "engine/physics/convex_split.h"

namespace engine {

bool PolygonCollider2D::convexPieces(std::vector<std::vector<Vec2>>& pieces, std::string& error) const {
    return phys::splitConvex(points, b2_maxPolygonVertices, pieces, error);
}

void PolygonCollider2D::buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                                    std::string& error) const {
    std::vector<std::vector<Vec2>> pieces;
    if (!convexPieces(pieces, error)) return;
    int skipped = 0;
    for (const auto& piece : pieces) {
        std::vector<Vec2> mapped;
        for (Vec2 p : piece) mapped.push_back(toBody.apply(p + offset));
        phys::ShapeDesc s;
        if (phys::makePolygon(mapped.data(), static_cast<int>(mapped.size()), 0, s))
            out.push_back(s);
        else
            ++skipped;
    }
    // The good pieces are already in `out`, so this error can come with a partly built collider.
    if (skipped > 0) error = std::to_string(skipped) + " piece(s) of the outline are too small at this scale";
}

void PolygonCollider2D::shapeKey(std::vector<float>& out) const {
    for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
}

namespace {
const Registrar<PolygonCollider2D> reg("PolygonCollider2D", [](auto& t) {
    phys::colliderFields(t);
    t.field("points", &PolygonCollider2D::points);
    t.check("points", [](const PolygonCollider2D& c) -> std::optional<std::string> {
        std::vector<std::vector<Vec2>> pieces;
        std::string error;
        // The reason given by the split becomes the message for the field.
        if (!c.convexPieces(pieces, error)) return error;
        return std::nullopt;
    });
});
}  // namespace

}  // namespace engine
