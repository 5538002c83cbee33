/*
 * Implements the rotation, transform, easing and angle maths. Degrees become radians just around
 * the trigonometric calls. Rotations and matrices act on column vectors, so in a product the
 * right-hand factor applies first; the matrix functions share the column-major layout m[column * 4
 * + row]. No function keeps state of its own: smoothDamp() carries its speed in the caller's
 * velocity.
 */
#include "engine/core/math.h"

namespace engine {

// Quaternions store the half angle: 90 degrees about z gives about (0, 0, 0.707, 0.707).
Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 deg) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    Quat qx = angleAxis(deg.x, {1, 0, 0});
    Quat qy = angleAxis(deg.y, {0, 1, 0});
    Quat qz = angleAxis(deg.z, {0, 0, 1});
    return qy * qx * qz;
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives q * v * inverse(q) through two cross products, which holds only for a unit quaternion.
// With 90 degrees about z and v = (1, 0, 0), t is (0, 1.414, 0) and the result (0, 1, 0).
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-8f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): rotation matrix entries for the zxy order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near a pitch of 90 degrees up or down, y and z turn about the same axis and cannot be told
    // apart, so z is set to 0 and y takes the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::asin(sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-8f) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.sqrLength() < 1e-8f) r = {1, 0, 0};
    Vec3 u = Vec3::cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times one quaternion component, picked so that it is not near
    // zero. A half turn about y has trace -1 and m11 largest: s = 4 and q = (0, 1, 0, 0).
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Scales the rotation's columns, so a point is scaled first, then rotated, then moved.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float c0[3] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    float c1[3] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    float c2[3] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
    for (int i = 0; i < 3; ++i) {
        r.m[0 + i] = c0[i] * s.x;
        r.m[4 + i] = c1[i] * s.y;
        r.m[8 + i] = c2[i] * s.z;
    }
    r.m[3] = r.m[7] = r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + rr] * o.m[c * 4 + k];
            r.m[c * 4 + rr] = s;
        }
    return r;
}

Vec3 Mat4::point(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::vector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverse() const {
    // General affine inverse of the upper 3x3, then the translation.
    const float* a = m;
    float det = a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
                a[8] * (a[1] * a[6] - a[5] * a[2]);
    Mat4 r;
    // A determinant this small, as from a zero scale on one axis, yields the identity instead of a
    // division by zero.
    if (std::fabs(det) < 1e-12f) return r;
    float id = 1.0f / det;
    r.m[0] = (a[5] * a[10] - a[9] * a[6]) * id;
    r.m[4] = -(a[4] * a[10] - a[8] * a[6]) * id;
    r.m[8] = (a[4] * a[9] - a[8] * a[5]) * id;
    r.m[1] = -(a[1] * a[10] - a[9] * a[2]) * id;
    r.m[5] = (a[0] * a[10] - a[8] * a[2]) * id;
    r.m[9] = -(a[0] * a[9] - a[8] * a[1]) * id;
    r.m[2] = (a[1] * a[6] - a[5] * a[2]) * id;
    r.m[6] = -(a[0] * a[6] - a[4] * a[2]) * id;
    r.m[10] = (a[0] * a[5] - a[4] * a[1]) * id;
    Vec3 t{a[12], a[13], a[14]};
    // The offset has to pass through the inverted 3x3 part: scale 2 with offset 10 inverts to
    // scale 0.5 with offset -5.
    Vec3 it = r.vector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

Vec3 moveTowards(Vec3 cur, Vec3 target, float maxDelta) {
    Vec3 d = target - cur;
    float l = d.length();
    // Returning target itself prevents overshoot, and the length test keeps d / l from dividing by
    // zero.
    if (l <= maxDelta || l < 1e-9f) return target;
    return cur + d / l * maxDelta;
}

float smoothDamp(float cur, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), the decay over this step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the remaining distance to what maxSpeed covers in smoothTime; target is then moved to
    // match, hence the saved original.
    change = std::clamp(change, -maxChange, maxChange);
    target = cur - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Reaching or passing the real target from either side snaps to it and stops; the dt test
    // avoids 0 / 0.
    if ((original - cur > 0.0f) == (out > original)) {
        out = original;
        velocity = dt > 0 ? (out - original) / dt : 0;
    }
    return out;
}

Vec3 smoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    return {smoothDamp(cur.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            smoothDamp(cur.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
            smoothDamp(cur.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

float angleBetween(Vec2 a, Vec2 b) { return angleBetween(Vec3(a), Vec3(b)); }

float angleBetween(Vec3 a, Vec3 b) {
    float d = std::sqrt(a.sqrLength() * b.sqrLength());
    if (d < 1e-15f) return 0;
    return std::acos(std::clamp(Vec3::dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative such as -1e-9 rounds to 360 itself, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float signedAngle(float deg) {
    float r = wrap360(deg);
    return r > 180.0f ? r - 360.0f : r;
}

// From 350 to 10, -340 wraps to 20, the short way round.
float deltaAngle(float from, float to) { return signedAngle(to - from); }

Vec2 rotate(Vec2 v, float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Plane::raycast(const Ray& ray, float& enter) const {
    float vdot = Vec3::dot(ray.direction, normal);
    float ndot = -Vec3::dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-9f) {
        enter = 0;
        return false;
    }
    // Solves dot(normal, origin + direction * t) + distance = 0 for t, counted in lengths of
    // direction. A plane behind the origin still writes its negative t but returns false.
    enter = ndot / vdot;
    return enter > 0;
}

}  // namespace engine
