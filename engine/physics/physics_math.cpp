/*
 * Reduces 3D transforms to the rigid 2D frames and affine maps of the physics plane. A body frame
 * holds position and angle alone, so scale and any remaining shear must travel with the shapes:
 * frameInBody puts them into the map from a child to its body. That map is built from the body's
 * linear part, the local matrices below it and a turn back by the body's angle.
 */
#include "engine/physics/physics_math.h"

#include <cmath>

namespace engine::phys {

float angle2D(const Transform& t) {
    Vec3 r = t.rotation() * Vec3{1, 0, 0};
    // When the turned x axis points along world z, its xy projection vanishes and atan2 would
    // return noise, so the angle is 0.
    if (r.x * r.x + r.y * r.y < 1e-12f) return 0;
    return std::atan2(r.y, r.x);
}

float wrapPi(float rad) {
    float w = std::remainder(rad, 2 * kPi);
    // remainder yields [-pi, pi]; moving the lower end up gives each direction one value. 3*pi/2
    // becomes -pi/2, and -pi becomes pi.
    return w <= -kPi ? w + 2 * kPi : w;
}

float Affine2::maxAxisScale() const { return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }

Affine2 Affine2::inverse() const {
    float dt = det();
    if (std::fabs(dt) < 1e-12f) return {};
    float id = 1.0f / dt;
    Affine2 r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    // The shift is turned by the inverted linear part, so r.a to r.d must be set first. Scale 2
    // with shift 6 inverts to scale 0.5 with shift -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

bool Affine2::near(const Affine2& o, float relTol) const {
    // The floor of 1 keeps entries near zero from demanding exact equality. With relTol 0.001, an
    // x of 200 allows 0.2 and an x of 0.01 allows 0.001.
    auto close = [&](float x, float y) { return std::fabs(x - y) <= relTol * std::max(1.0f, std::fabs(x)); };
    return close(a, o.a) && close(b, o.b) && close(c, o.c) && close(d, o.d) && close(tx, o.tx) &&
           close(ty, o.ty);
}

Affine2 Affine2::fromMat4(const Mat4& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }

Affine2 Affine2::rigid(Vec2 pos, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    return {cs, sn, -sn, cs, pos.x, pos.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 bodyFrameOf(const Transform& t) { return Affine2::rigid(t.position().xy(), angle2D(t)); }

Affine2 frameInBody(const Transform& bodyObject, const Affine2& unturn, const Transform& child) {
    if (&child == &bodyObject) {
        Affine2 linear = Affine2::fromMat4(bodyObject.localToWorld());
        // The body's position is the frame's origin, so the shift is dropped. A body turned 90
        // degrees with scale 2 ends as plain scale 2 after unturn.
        linear.tx = linear.ty = 0;
        return unturn * linear;
    }
    // Local matrices from below the body's object down to the child: no large world numbers
    // are subtracted, so the result does not jitter while the body moves.
    Mat4 chain;
    for (const Transform* t = &child; t != &bodyObject;) {
        // The walk goes upwards, so each parent's matrix is multiplied on the left and is applied
        // after its child's.
        chain = Mat4::trs(t->localPosition(), t->localRotation(), t->localScale()) * chain;
        GameObject* p = t->parent();
        if (!p) break;  // not below the body: treat the path as complete
        t = &p->transform();
    }
    Mat4 linear = bodyObject.localToWorld();
    linear.m[12] = linear.m[13] = linear.m[14] = 0;
    return unturn * Affine2::fromMat4(linear * chain);
}

}  // namespace engine::phys
