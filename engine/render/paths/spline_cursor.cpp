/*
 * Moves a distance value along a SplinePath and, if asked, places the object at the matching world
 * point. Update calls advance() first and position() after, so the object shows this frame's
 * travel. The path is looked up again at each use, and its length is read before the step because
 * the end handling depends on it.
 */
#include "engine/render/paths/spline_cursor.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/data/registry.h"

namespace engine {

namespace {
const Registrar<SplineCursor> reg("SplineCursor", [](auto& t) {
    t.field("spline", &SplineCursor::spline)
        .field("speed", &SplineCursor::speed)
        .field("distance", &SplineCursor::distance)
        .field("endMode", &SplineCursor::endMode)
        .field("moveObject", &SplineCursor::moveObject);
});
}  // namespace

SplinePath* SplineCursor::path() const {
    // An assigned spline wins over one found on this object or its parents.
    if (SplinePath* p = spline.get()) return p;
    return gameObject().getComponentInParent<SplinePath>();
}

Vec3 SplineCursor::position() const {
    const SplinePath* p = path();
    return p ? p->positionAtDistance(distance) : transform().position();
}

float SplineCursor::fraction() const {
    const SplinePath* p = path();
    const float total = p ? p->length() : 0;
    return total > 1e-6f ? distance / total : 0;
}

void SplineCursor::setFraction(float f) {
    const SplinePath* p = path();
    // The result is not clamped: 1.5 on a curve of length 10 stores 15, which the next advance()
    // brings into range according to endMode.
    distance = p && std::isfinite(f) ? f * p->length() : 0;
}

bool SplineCursor::atEnd() const {
    const SplinePath* p = path();
    if (!p || endMode != CursorEnd::Stop) return false;
    const float total = p->length();
    return speed >= 0 ? distance >= total : distance <= 0;
}

void SplineCursor::advance(float dt) {
    SplinePath* p = path();
    if (!p) return;
    const float total = p->length();
    // A curve without length would make fmod divide by zero and leave PingPong nothing to reflect
    // in, so the cursor rests at 0.
    if (!(total > 1e-6f) || !std::isfinite(speed)) {
        distance = 0;
        return;
    }
    distance += speed * direction_ * dt;
    switch (endMode) {
        case CursorEnd::Stop:
            distance = std::clamp(distance, 0.0f, total);
            break;
        case CursorEnd::Loop:
            // On a length of 10, 12 becomes 2. fmod keeps the sign, so -2 stays -2 and needs the
            // length added to become 8.
            distance = std::fmod(distance, total);
            if (distance < 0) distance += total;
            break;
        case CursorEnd::PingPong:
            // Reflect at the ends (repeatedly, for steps longer than the curve).
            for (int i = 0; i < 64 && (distance < 0 || distance > total); ++i) {
                // On a length of 10, stepping from 9 to 12 reflects to 8 and reverses the travel.
                // The clamp below covers steps that are still outside after 64 reflections.
                distance = distance < 0 ? -distance : 2 * total - distance;
                direction_ = -direction_;
            }
            distance = std::clamp(distance, 0.0f, total);
            break;
    }
}

void SplineCursor::Update() {
    advance(Time::deltaTime());
    // A curve on this very object would move with it: only a cursor on another object rides.
    const SplinePath* p = path();
    if (moveObject && p && &p->gameObject() != &gameObject()) transform().setPosition(position());
}

}  // namespace engine
