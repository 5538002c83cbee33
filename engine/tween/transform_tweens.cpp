/*
 * Makes tweens for position, rotation and scale by wrapping the transform in get/set properties
 * and passing them to detail::make and detail::launch. Single-axis tweens reuse the vector
 * properties through axisOf. Fast rotations and paths also install a prepare function, which runs
 * once the start value is known; paths add a shape function that walks the polyline. Tweens of one
 * kind share a Channel whatever their axis or space, so killing by channel reaches them together.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>
#include <memory>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/tween/launch.h"

namespace engine::tween {

namespace {

Property<Vec3> positionOf(GameObject& obj, Space space) {
    // The lambdas hold a handle, not a reference: once it is empty, reads give a default and
    // writes do nothing.
    Handle<GameObject> h(obj);
    if (space == Space::World)
        return {[h] { return h ? h->transform().position() : Vec3{}; },
                [h](Vec3 v) {
                    if (h) h->transform().setPosition(v);
                }};
    return {[h] { return h ? h->transform().localPosition() : Vec3{}; },
            [h](Vec3 v) {
                if (h) h->transform().setLocalPosition(v);
            }};
}

// One component (0 x, 1 y, 2 z) of a vector property, written back without touching the others.
float& axisRef(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Property<float> axisOf(Property<Vec3> whole, int axis) {
    return {[whole, axis] {
                Vec3 v = whole.get();
                return axisRef(v, axis);
            },
            [whole, axis](float f) {
                // Reads the vector afresh at each write, so a moveX and a moveY running together
                // each keep what the other wrote.
                Vec3 v = whole.get();
                axisRef(v, axis) = f;
                whole.set(v);
            }};
}

Property<Vec3> scaleOf(GameObject& obj) {
    Handle<GameObject> h(obj);
    // The fallback is one, not zero, the neutral value for a scale.
    return {[h] { return h ? h->transform().localScale() : Vec3::one(); },
            [h](Vec3 v) {
                if (h) h->transform().setLocalScale(v);
            }};
}

// Brings angles to the signed form, so 350 reads as -10 and a tween to 10 without a short-way fix
// covers 20 degrees.
Vec3 signedEuler(Vec3 e) { return {signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)}; }

Property<Vec3> eulerOf(GameObject& obj, Space space) {
    Handle<GameObject> h(obj);
    if (space == Space::World)
        return {[h] { return h ? signedEuler(h->transform().eulerAngles()) : Vec3{}; },
                [h](Vec3 e) {
                    if (h) h->transform().setRotation(Quat::euler(e));
                }};
    return {[h] { return h ? signedEuler(h->transform().localEulerAngles()) : Vec3{}; },
            [h](Vec3 e) {
                if (h) h->transform().setLocalRotation(Quat::euler(e));
            }};
}

// End angle for a fast turn: the short way; an exact half turn follows the sign of (end - start).
float fastEnd(float start, float end) {
    const float raw = end - start;
    // From 170 to -170 the raw difference is -340; the signed one is 20, so the turn ends at 190.
    // The result may pass 180, which is fine for building a rotation.
    float d = signedAngle(raw);
    // At a half turn both ways are equally short and rounding could pick either; the raw sign
    // decides, so 0 to -180 turns negative.
    if (std::fabs(d) >= 180.0f - 1e-3f) d = raw < 0 ? -180.0f : 180.0f;
    return start + d;
}

template <class T>
void setFastTurn(PropertyTweener<T>& t, RotateMode mode) {
    // A shared pointer here would make the tween own itself and never be freed.
    PropertyTweener<T>* raw = &t;  // the lambda lives in the tween itself
    t.prepare = [raw, mode](T& start, T& end) {
        // Tested when the tween starts, so relative or fromValue may still be set after the tween
        // is made. In the other modes the end stays as given: 0 to 720 makes two full turns.
        if (raw->relative || raw->fromValue || mode != RotateMode::Fast) return;
        if constexpr (std::is_same_v<T, float>)
            end = fastEnd(start, end);
        else
            end = {fastEnd(start.x, end.x), fastEnd(start.y, end.y), fastEnd(start.z, end.z)};
    };
}

// Even-speed walk along a polyline at fraction e of its length.
Vec3 alongPolyline(const std::vector<Vec3>& pts, float e) {
    if (pts.empty()) return {};
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += Vec3::distance(pts[i - 1], pts[i]);
    // No length to walk: a single point, or points that coincide.
    if (total <= 1e-6) return pts.back();
    // Eases that overshoot stop at the ends of the path.
    if (e >= 1.0f) return pts.back();
    if (e <= 0.0f) return pts.front();
    double want = total * e;
    for (size_t i = 1; i < pts.size(); ++i) {
        const double seg = Vec3::distance(pts[i - 1], pts[i]);
        // For points at x = 0, 3 and 4, e = 0.5 wants length 2 of 4, so it lands 2/3 along the
        // first segment, at x = 2. The seg > 0 test skips repeated points, which would otherwise
        // divide by zero.
        if (want <= seg && seg > 0) return tweenval::mix(pts[i - 1], pts[i], static_cast<float>(want / seg));
        want -= seg;
    }
    // Reached when rounding leaves a little length over after the last segment.
    return pts.back();
}

}  // namespace

TweenHandle move(GameObject& obj, Vec3 to, float duration, Space space) {
    return detail::launch(detail::make(obj, positionOf(obj, space), to, duration, Channel::Position));
}

TweenHandle moveX(GameObject& obj, float x, float duration, Space space) {
    return detail::launch(
        detail::make(obj, axisOf(positionOf(obj, space), 0), x, duration, Channel::Position));
}

TweenHandle moveY(GameObject& obj, float y, float duration, Space space) {
    return detail::launch(
        detail::make(obj, axisOf(positionOf(obj, space), 1), y, duration, Channel::Position));
}

TweenHandle path(GameObject& obj, std::vector<Vec3> points, float duration, Space space) {
    if (points.empty()) Log::warning("tween: path for '" + obj.name() + "' has no points; it stays put");
    // Copied before points is moved into the lambda below; prepare later overwrites the end with
    // the polyline's last point.
    const Vec3 last = points.empty() ? Vec3{} : points.back();
    auto t = detail::make(obj, positionOf(obj, space), last, duration, Channel::Position);
    auto polyline = std::make_shared<std::vector<Vec3>>();
    PropertyTweener<Vec3>* raw = t.get();
    t->prepare = [raw, polyline, points = std::move(points)](Vec3& start, Vec3& end) {
        // The path begins at the value the tween starts from, so with no points the polyline is
        // that one value and the object does not move.
        polyline->assign(1, start);
        // Relative points count from the start, not from the point before: start 5 with points 1
        // and 3 gives 5, 6, 8.
        for (const Vec3& p : points) polyline->push_back(raw->relative ? start + p : p);
        end = polyline->back();
    };
    t->shape = [polyline](const Vec3&, const Vec3&, float e) { return alongPolyline(*polyline, e); };
    return detail::launch(std::move(t));
}

TweenHandle rotate(GameObject& obj, Vec3 euler, float duration, RotateMode mode, Space space) {
    auto t = detail::make(obj, eulerOf(obj, space), euler, duration, Channel::Rotation);
    // Must come before launch, so that prepare is in place when the tween captures its start. For
    // a vector, each axis takes its own short way.
    setFastTurn(*t, mode);
    return detail::launch(std::move(t));
}

TweenHandle rotateZ(GameObject& obj, float z, float duration, RotateMode mode, Space space) {
    // The other two angles are read back from the rotation and written again with each new z.
    auto t = detail::make(obj, axisOf(eulerOf(obj, space), 2), z, duration, Channel::Rotation);
    setFastTurn(*t, mode);
    return detail::launch(std::move(t));
}

TweenHandle scale(GameObject& obj, Vec3 to, float duration) {
    return detail::launch(detail::make(obj, scaleOf(obj), to, duration, Channel::Scale));
}

TweenHandle scale(GameObject& obj, float uniform, float duration) {
    return scale(obj, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle scaleX(GameObject& obj, float x, float duration) {
    return detail::launch(detail::make(obj, axisOf(scaleOf(obj), 0), x, duration, Channel::Scale));
}

TweenHandle scaleY(GameObject& obj, float y, float duration) {
    return detail::launch(detail::make(obj, axisOf(scaleOf(obj), 1), y, duration, Channel::Scale));
}

}  // namespace engine::tween
