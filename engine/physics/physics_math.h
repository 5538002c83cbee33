// Internal helpers of the physics layer: conversions to and from Box2D, the 2D frame of a
// transform and a small affine map of the plane. Angles here are radians.
#pragma once
#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine::phys {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The object behind a handle made from a T, without Handle::get's dynamic_cast: the generation
// check alone proves it is still that object. For the per-step paths.
template <class T>
T* live(const Handle<T>& h) {
    return static_cast<T*>(ObjectTable::instance().get(h.id()));
}

// World z angle of a transform's rotation (scale ignored), in radians.
float angle2D(const Transform& t);
// The same angle wrapped into (-pi, pi].
float wrapPi(float rad);

// p' = (a*x + c*y + tx, b*x + d*y + ty): a 2x2 linear part (columns (a,b), (c,d)) and a shift.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float det() const { return a * d - b * c; }
    // Largest stretch of a unit axis (how circles scale).
    float maxAxisScale() const;
    Affine2 inverse() const;  // identity when singular
    // Entry-wise comparison with a tolerance relative to the size of the entries (0: exact).
    bool near(const Affine2& o, float relTol) const;
    static Affine2 fromMat4(const Mat4& m);  // the xy part of a 3D transform
    static Affine2 rigid(Vec2 pos, float angle);
    Affine2 operator*(const Affine2& o) const;
};

// The frame a Box2D body takes from a transform: world position and 2D angle.
Affine2 bodyFrameOf(const Transform& t);
// Maps points of `child` (the body's object or one below it) into the frame of `bodyObject`, whose
// world 2D angle is `bodyAngle` (radians). `unturn` is the turn by -bodyAngle
// (Affine2::rigid({0, 0}, -bodyAngle)), for callers that keep it per body.
Affine2 frameInBody(const Transform& bodyObject, const Affine2& unturn, const Transform& child);
inline Affine2 frameInBody(const Transform& bodyObject, float bodyAngle, const Transform& child) {
    return frameInBody(bodyObject, Affine2::rigid({0, 0}, -bodyAngle), child);
}
inline Affine2 frameInBody(const Transform& bodyObject, const Transform& child) {
    return frameInBody(bodyObject, angle2D(bodyObject), child);
}

}  // namespace engine::phys
