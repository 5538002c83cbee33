/*
 * Follows each finger in its own Track: fingerDown() arms it, fingerMove() makes it active past
 * the threshold, and fingerUp() clears it. All three drag phases go out through raise().
 */
#include "engine/input/gestures/drag_recognizer.h"

#include "engine/data/registry.h"
#include "engine/input/gestures/reference_pixels.h"

namespace engine {

bool DragRecognizer::dragging() const {
    for (const Track& t : fingers_)
        if (t.active) return true;
    return false;
}

void DragRecognizer::raise(const FingerSample& s, Track& t, GesturePhase phase) {
    DragEvent e;
    e.finger = s.finger;
    e.phase = phase;
    e.position = s.position;
    // The first delta covers the whole way from the down point, so deltas add up to totalMove:
    // down at x = 100, then 112 and 115, gives 12 and 3, total 15.
    e.delta = phase == GesturePhase::Started ? s.position - s.startPosition : s.position - t.last;
    e.totalMove = s.position - s.startPosition;
    e.picked = pickAt(s.position);
    e.startPicked = t.startPicked;
    // Stored before the handlers run, so a reset made by one of them is not overwritten.
    t.last = s.position;
    onDrag(e);
}

void DragRecognizer::fingerDown(const FingerSample& s) {
    fingers_.at(static_cast<size_t>(s.finger)) = Track{true, false, s.startPosition, pickAt(s.startPosition)};
}

void DragRecognizer::fingerMove(const FingerSample& s) {
    Track& t = fingers_.at(static_cast<size_t>(s.finger));
    if (!t.armed) return;
    if (!t.active) {
        if (toReferencePixels(Vec2::distance(s.position, s.startPosition)) < moveThreshold) return;
        t.active = true;
        raise(s, t, GesturePhase::Started);
    } else if (s.position != t.last) {
        raise(s, t, GesturePhase::Updated);
    }
}

void DragRecognizer::fingerUp(const FingerSample& s) {
    const size_t i = static_cast<size_t>(s.finger);
    fingerMove(s);  // a last movement in the frame of the lift
    // A handler may have switched this recogniser off while the drag was raised.
    Track t = fingers_.at(i);
    // Cleared before Ended goes out, so dragging() no longer counts this finger in the handler.
    fingers_.at(i) = {};
    if (t.armed && t.active && isActiveAndEnabled()) raise(s, t, GesturePhase::Ended);
}

namespace {
const Registrar<DragRecognizer> reg("DragRecognizer", [](auto& t) {
    t.template base<GestureRecognizer>();
    t.field("moveThreshold", &DragRecognizer::moveThreshold);
});
}  // namespace

}  // namespace engine
