/*
 * Turns a size and an offset into one four-cornered polygon in the body's frame. Awake must settle
 * the size before the base Awake registers the collider. The physics sync then compares shapeKey
 * with the last built key and calls buildShapes when it or the frame has changed.
 */
#include "engine/physics/box_collider2d.h"

#include "engine/physics/collider_fields.h"
#include "engine/physics/physics2d.h"

namespace engine {

void BoxCollider2D::Awake() {
    // Only zero on both axes counts as unset: {0, 2} is kept, and buildShapes lengthens its x half
    // axis to kMinExtent.
    if (size.x == 0 && size.y == 0) {
        // Added without a size: fit the sprite, else the unit box.
        if (auto b = Physics2D::spriteBounds(gameObject()); b && b->w > 0 && b->h > 0) {
            size = {b->w, b->h};
            // Bounds start at a corner, so {-1, 0, 2, 4} gives offset {0, 2}.
            offset = {b->x + b->w * 0.5f, b->y + b->h * 0.5f};
        } else {
            size = {1, 1};
        }
    }
    Collider2D::Awake();
}

void BoxCollider2D::buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                                std::string& error) const {
    // Half axes in the body's frame, each kept at least kMinExtent long.
    auto axis = [&](Vec2 local, Vec2 fallback) {
        Vec2 v = toBody.applyVector(local);
        float len = v.length();
        if (len >= phys::kMinExtent) return v;
        Vec2 dir = toBody.applyVector(fallback).normalized();
        if (dir.sqrLength() == 0) dir = fallback;
        return dir * phys::kMinExtent;
    };
    Vec2 c = toBody.apply(offset);
    Vec2 ex = axis({std::fabs(size.x) * 0.5f, 0}, {1, 0});
    Vec2 ey = axis({0, std::fabs(size.y) * 0.5f}, {0, 1});
    // Long enough axes can still be parallel under a skewing transform and enclose no area; a
    // short perpendicular to ex then replaces ey.
    if (std::fabs(Vec2::cross(ex, ey)) < phys::kMinExtent * phys::kMinExtent)
        ey = Vec2{-ex.y, ex.x}.normalized() * phys::kMinExtent;
    Vec2 corners[4] = {c - ex - ey, c + ex - ey, c + ex + ey, c - ex + ey};
    phys::ShapeDesc s;
    if (phys::makePolygon(corners, 4, edgeRadius * toBody.maxAxisScale(), s))
        out.push_back(s);
    else
        error = "the box cannot be built at this size and scale";
}

void BoxCollider2D::shapeKey(std::vector<float>& out) const {
    // The offset is left out because syncColliders appends it to the key itself.
    out.insert(out.end(), {size.x, size.y, edgeRadius});
}

namespace {
const Registrar<BoxCollider2D> reg("BoxCollider2D", [](auto& t) {
    phys::colliderFields(t);
    t.field("size", &BoxCollider2D::size).field("edgeRadius", &BoxCollider2D::edgeRadius);
});
}  // namespace

}  // namespace engine
