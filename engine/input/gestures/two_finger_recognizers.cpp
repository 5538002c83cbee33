/*
 * Tracks held fingers, joins two into a pair and turns their motion into pinch or drag events. The
 * base class only records positions while fingers are fed and judges movement in afterFingers, so
 * both fingers' moves in a frame count together. Derived classes note the start in pairFormed,
 * raise Started past their threshold and Updated on later changes, and raise Ended from pairEnded.
 */
#include "engine/input/gestures/two_finger_recognizers.h"

#include "engine/data/registry.h"
#include "engine/input/gestures/reference_pixels.h"

namespace engine {

// ---- pair bookkeeping ----

void TwoFingerRecognizer::fingerDown(const FingerSample& s) {
    held_.at(static_cast<size_t>(s.finger)) = {true, s.startPosition};
}

void TwoFingerRecognizer::fingerMove(const FingerSample& s) {
    Held& h = held_.at(static_cast<size_t>(s.finger));
    // A finger not recorded as down was pressed before this recogniser was following, so its moves
    // are ignored.
    if (h.down) h.position = s.position;
}

void TwoFingerRecognizer::fingerUp(const FingerSample& s) {
    Held& h = held_.at(static_cast<size_t>(s.finger));
    if (!h.down) return;
    // Stored before pairEnded, so the Ended event is measured from where the finger lifted. The
    // pair is reset only afterwards, because pos() and raise() read it.
    h.position = s.position;
    const bool inPair = pair_ && ((*pair_)[0] == s.finger || (*pair_)[1] == s.finger);
    if (inPair) {
        if (active_) pairEnded();
        pair_.reset();
        active_ = false;
    }
    held_.at(static_cast<size_t>(s.finger)).down = false;
}

void TwoFingerRecognizer::afterFingers() {
    if (!pair_) {
        int found[2], n = 0;
        // Takes the lowest held indices: with 1, 2 and 4 held, the pair is 1 and 2.
        for (int i = 0; i < InputSystem::kMaxFingers && n < 2; ++i)
            if (held_.at(static_cast<size_t>(i)).down) found[n++] = i;
        if (n < 2) return;
        pair_ = std::array<int, 2>{found[0], found[1]};
        active_ = false;
        // Forming only records the start; movement is judged from the next frame on.
        pairFormed();
        return;
    }
    pairMoved();
}

void TwoFingerRecognizer::resetFingers() {
    held_.fill({});
    pair_.reset();
    active_ = false;
}

// ---- pinch ----

void PinchRecognizer::raise(GesturePhase phase, float gap, float delta) {
    PinchEvent e;
    e.phase = phase;
    e.fingers = *pair_;
    e.center = center();
    e.gap = gap;
    e.delta = delta;
    e.startPicked = startPicked_;
    // Updated before the handlers run, so the next delta counts from this event.
    lastGap_ = gap;
    onPinch(e);
}

void PinchRecognizer::pairFormed() {
    startGap_ = lastGap_ = Vec2::distance(pos(0), pos(1));
    startPicked_ = pickAt(center());
}

void PinchRecognizer::pairMoved() {
    const float gap = Vec2::distance(pos(0), pos(1));
    if (!active_) {
        // Opening and closing both count. On a screen 1500 high, a gap going from 200 to 240
        // changes by 20 reference pixels, which meets the default threshold, and Started carries a
        // delta of 40 screen pixels.
        if (toReferencePixels(std::fabs(gap - startGap_)) < gapThreshold) return;
        active_ = true;
        raise(GesturePhase::Started, gap, gap - startGap_);
    } else if (gap != lastGap_) {
        raise(GesturePhase::Updated, gap, gap - lastGap_);
    }
}

void PinchRecognizer::pairEnded() {
    // Called only once the pinch has started. The delta is 0 if the gap has not changed since the
    // last event.
    const float gap = Vec2::distance(pos(0), pos(1));
    raise(GesturePhase::Ended, gap, gap - lastGap_);
}

// ---- two-finger drag ----

void TwoFingerDragRecognizer::raise(GesturePhase phase, Vec2 delta) {
    TwoFingerDragEvent e;
    e.phase = phase;
    e.fingers = *pair_;
    e.position = center();
    e.delta = delta;
    e.startPicked = startPicked_;
    lastCenter_ = e.position;
    onDrag(e);
}

void TwoFingerDragRecognizer::pairFormed() {
    start_ = {pos(0), pos(1)};
    lastCenter_ = center();
    startPicked_ = pickAt(lastCenter_);
}

void TwoFingerDragRecognizer::pairMoved() {
    const Vec2 c = center();
    if (!active_) {
        const Vec2 m0 = pos(0) - start_[0], m1 = pos(1) - start_[1];
        const Vec2 startCenter = (start_[0] + start_[1]) * 0.5f;
        // A positive dot product means the fingers head broadly the same way. Moves of (30, 0) and
        // (50, 0) give 1500 and shift the centre by 40; (30, 0) and (-10, 0) give -300, and one
        // resting finger gives 0, so neither starts a drag.
        if (toReferencePixels(Vec2::distance(c, startCenter)) < moveThreshold || Vec2::dot(m0, m1) <= 0)
            return;
        active_ = true;
        // The first delta covers the whole way from the starting centre, so the distance spent
        // reaching the threshold is not lost.
        raise(GesturePhase::Started, c - startCenter);
    } else if (c != lastCenter_) {
        raise(GesturePhase::Updated, c - lastCenter_);
    }
}

void TwoFingerDragRecognizer::pairEnded() { raise(GesturePhase::Ended, center() - lastCenter_); }

namespace {
const Registrar<PinchRecognizer> regPinch("PinchRecognizer", [](auto& t) {
    t.template base<GestureRecognizer>();
    t.field("gapThreshold", &PinchRecognizer::gapThreshold);
});
const Registrar<TwoFingerDragRecognizer> regDrag2("TwoFingerDragRecognizer", [](auto& t) {
    t.template base<GestureRecognizer>();
    t.field("moveThreshold", &TwoFingerDragRecognizer::moveThreshold);
});
}  // namespace

}  // namespace engine
