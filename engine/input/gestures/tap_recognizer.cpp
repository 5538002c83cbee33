/*
 * Follows each finger in its own slot from down to up, and raises a tap if it stayed near its
 * start and lifted soon enough. Wandering is remembered, so a finger that strays and returns does
 * not tap.
 */
#include "engine/input/gestures/tap_recognizer.h"

#include "engine/data/registry.h"
#include "engine/input/gestures/reference_pixels.h"

namespace engine {

bool TapRecognizer::beyondTolerance(const FingerSample& s) const {
    return toReferencePixels(Vec2::distance(s.position, s.startPosition)) > moveTolerance;
}

void TapRecognizer::fingerDown(const FingerSample& s) {
    fingers_.at(static_cast<size_t>(s.finger)) = Track{true, false, pickAt(s.startPosition)};
}

void TapRecognizer::fingerMove(const FingerSample& s) {
    Track& t = fingers_.at(static_cast<size_t>(s.finger));
    if (t.armed && beyondTolerance(s)) t.wandered = true;
}

void TapRecognizer::fingerUp(const FingerSample& s) {
    // Copied out and cleared before onTap runs, so the slot is already free whatever a handler
    // does.
    Track t = fingers_.at(static_cast<size_t>(s.finger));
    fingers_.at(static_cast<size_t>(s.finger)) = {};
    // An unarmed slot means the press began while this recogniser was not following. The distance
    // is checked again because the lift may bring a new position.
    if (!t.armed || t.wandered || s.cancelled || beyondTolerance(s)) return;
    const float duration = static_cast<float>(Time::unscaledTime() - s.startTime);
    if (maxDuration > 0 && duration > maxDuration + 1e-6f) return;
    onTap(TapEvent{s.finger, s.position, pickAt(s.position), t.downPicked, duration});
}

namespace {
const Registrar<TapRecognizer> reg("TapRecognizer", [](auto& t) {
    t.template base<GestureRecognizer>();
    t.field("moveTolerance", &TapRecognizer::moveTolerance).field("maxDuration", &TapRecognizer::maxDuration);
});
}  // namespace

}  // namespace engine
