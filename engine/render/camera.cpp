/*
 * Converts points between world, screen and viewport and tests which rectangles a camera can see.
 * World points are first moved into the camera's own space by a cached pose, then scaled around
 * the viewport centre by one pixels-per-unit figure, which depends on depth in perspective mode.
 * The inverse conversions use the same figure, so the two directions agree. Cameras enter a shared
 * list when constructed and leave it when destroyed; the lookups for the main and the enabled
 * cameras walk that list.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

// A function-local static, so the list exists by the time the first camera registers, whatever the
// order in which other statics are initialised.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> cams;
    return cams;
}

const Registrar<Camera> reg("Camera", [](auto& t) {
    t.field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearFlags", &Camera::clearFlags);
});

// Keeps divisions by the view depth finite for points in the camera's own plane.
float safeDepth(float z) {
    // The sign is kept, so a point just behind the camera stays behind it: -1e-9 becomes -1e-6,
    // and 0 becomes 1e-6.
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}

}  // namespace

Camera::Camera() { registry().push_back(this); }

Camera::~Camera() {
    auto& cams = registry();
    // remove keeps the order of the remaining cameras, on which the creation order promised by
    // all() and enabledCameras() rests.
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

const std::vector<Camera*>& Camera::all() { return registry(); }

bool Camera::usable() const { return isActiveAndEnabled() && !isPendingDestroy() && gameObject().inWorld(); }

void Camera::enabledCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : registry())
        if (c->usable()) out.push_back(c);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : registry()) {
        if (!c->usable()) continue;
        // A tagged camera wins at once, even when an untagged one was created earlier; `first` is
        // the fallback.
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Scales the normalised viewport to pixels: {0.5, 0, 0.5, 1} on a 640 x 360 screen gives {320,
    // 0, 320, 360}.
    return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A viewport without height reports 1 instead of dividing by zero.
    return r.h > 0 ? r.w / r.h : 1.0f;
}

float Camera::pixelsPerUnitAt(float depth, const Rect& pixels) const {
    // The visible height is 2 * size units at any depth in orthographic mode. In perspective it
    // grows with depth: at 60 degrees and depth 10 it is 20 * 0.577 = 11.5 units, so 360 pixels
    // give about 31 per unit.
    if (orthographic) return pixels.h / (2 * orthographicSize);
    return pixels.h / (2 * safeDepth(depth) * tanHalfFov());
}

float Camera::tanHalfFov() const {
    // fieldOfView is a public field that changes without notice, so the cached tangent is checked
    // against the angle it was computed from.
    if (fieldOfView != tanFovAngle_) {
        tanFovAngle_ = fieldOfView;
        tanHalfFov_ = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    }
    return tanHalfFov_;
}

// Screen positions are computed from the viewport centre and a pixels-per-unit scale, so round
// numbers stay exact (a point 2 units right of an orthographic camera of size 5 on a 360 px
// screen is exactly 72 px right of the centre).
Vec3 Camera::localToScreen(Vec3 local, const Rect& px) const {
    const float ppu = pixelsPerUnitAt(local.z, px);
    return {px.x + px.w * 0.5f + local.x * ppu, px.y + px.h * 0.5f + local.y * ppu, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Pose& v = pose();
    return localToScreen(v.inverseRotation * (world - v.position), pixelRect());
}

const Camera::Pose& Camera::pose() const {
    const Transform& t = transform();
    // The version starts at UINT64_MAX, so the first call fills the cache. A rotation whose x, y
    // and z are all zero is the identity, which lets sees() skip the rotation.
    if (poseVersion_ != t.version()) {
        const Quat r = t.rotation();
        pose_ = {r.inverse(), t.position(), r.x == 0 && r.y == 0 && r.z == 0};
        poseVersion_ = t.version();
    }
    return pose_;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Rect px = pixelRect();
    const float ppu = pixelsPerUnitAt(screen.z, px);
    // Undoes localToScreen: with 36 pixels per unit and the centre at x = 320, screen x 392 gives
    // (392 - 320) / 36 = 2 units to the right. screen.z must be the depth wanted, since in
    // perspective the scale depends on it.
    const Vec3 local{(screen.x - px.x - px.w * 0.5f) / ppu, (screen.y - px.y - px.h * 0.5f) / ppu, screen.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::viewportToScreenPoint(Vec3 vp) const {
    const Rect r = pixelRect();
    return {r.x + vp.x * r.w, r.y + vp.y * r.h, vp.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    const Rect r = pixelRect();
    // A viewport with no width or height gives 0 on that axis.
    return {r.w > 0 ? (s.x - r.x) / r.w : 0, r.h > 0 ? (s.y - r.y) / r.h : 0, s.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    return screenToViewportPoint(worldToScreenPoint(world));
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const { return screenToWorldPoint(viewportToScreenPoint(vp)); }

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Vec3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays are parallel and share the camera's forward direction; perspective rays
    // spread out from the camera position through the near point.
    if (orthographic) return {nearPoint, transform().forward().normalized()};
    return {nearPoint, (nearPoint - transform().position()).normalized()};
}

Ray Camera::viewportPointToRay(Vec2 vp) const {
    // The depth passed here does not matter, because screenPointToRay puts in the near plane
    // itself.
    const Vec3 s = viewportToScreenPoint({vp.x, vp.y, 0});
    return screenPointToRay({s.x, s.y});
}

bool Camera::sees(const Rect& b, float z) const {
    const Pose& v = pose();
    if (v.unrotated) {
        // The rectangle stays a rectangle at one depth: its two extreme corners decide.
        const float d = z - v.position.z;
        // With no rotation, depth is the plain difference in z, so one test settles near and far
        // for the whole rectangle.
        if (d < nearClipPlane || d > farClipPlane) return false;
        if (!orthographic && d <= 1e-4f) return true;
        const Rect px = pixelRect();
        const Vec3 lo = localToScreen({b.x - v.position.x, b.y - v.position.y, d}, px);
        const Vec3 hi = localToScreen({b.x + b.w - v.position.x, b.y + b.h - v.position.y, d}, px);
        // min and max allow the corners to arrive in either order, as with a negative width. The
        // comparisons are strict: a rectangle that just touches the viewport's edge is not seen.
        return std::min(lo.x, hi.x) < px.x + px.w && std::max(lo.x, hi.x) > px.x &&
               std::min(lo.y, hi.y) < px.y + px.h && std::max(lo.y, hi.y) > px.y;
    }
    const Quat& inv = v.inverseRotation;
    const Vec3& pos = v.position;
    // A turned rectangle can have a different depth at each corner, so all four go into camera
    // space.
    const std::array<Vec3, 4> local{inv * (Vec3{b.x, b.y, z} - pos), inv * (Vec3{b.x + b.w, b.y, z} - pos),
                                    inv * (Vec3{b.x, b.y + b.h, z} - pos),
                                    inv * (Vec3{b.x + b.w, b.y + b.h, z} - pos)};
    // Depth first: the rectangle must reach into [near, far] along the view axis.
    float minDepth = INFINITY, maxDepth = -INFINITY;
    for (const Vec3& c : local) {
        minDepth = std::min(minDepth, c.z);
        maxDepth = std::max(maxDepth, c.z);
    }
    // Rejected when it lies wholly before the near plane or wholly beyond the far one; a rectangle
    // that straddles either goes on.
    if (maxDepth < nearClipPlane || minDepth > farClipPlane) return false;
    // A rectangle crossing the eye plane of a perspective camera projects without bound: count it seen.
    if (!orthographic && minDepth <= 1e-4f) return true;
    const Rect px = pixelRect();
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const Vec3& c : local) {
        const Vec3 s = localToScreen(c, px);
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    // Compares the bounding box of the projected corners, so a tilted rectangle whose box alone
    // overlaps the viewport still counts as seen.
    return minX < px.x + px.w && maxX > px.x && minY < px.y + px.h && maxY > px.y;
}

}  // namespace engine
