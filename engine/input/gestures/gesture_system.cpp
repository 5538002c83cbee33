/*
 * Turns the frame's finger table into calls on the recognisers. Each input phase refreshes the
 * on/off answer, takes a snapshot of the active recognisers, runs the four stages for each
 * finger's change, and closes with one afterFingers pass. Recognisers found to be off are reset on
 * the way, with live_ marking those that still have something to forget.
 */
#include "engine/input/gestures/gesture_system.h"

#include "engine/input/gestures/gesture_input.h"

namespace engine {

GestureSystem* GestureSystem::current() {
    return Runtime::exists() ? Runtime::current().subsystem<GestureSystem>() : nullptr;
}

// Asked again before each call, not once a frame, because a handler that has just run may have
// switched this recogniser or the gesture-input root off.
bool GestureSystem::feedable(GestureRecognizer& r) {
    const bool on = r.isActiveAndEnabled() && !r.isPendingDestroy() && r.gameObject().inWorld() &&
                    GestureInput::gesturesOn();
    if (!on) {
        if (r.live_) r.resetFingers();
        r.live_ = false;
        return false;
    }
    r.live_ = true;  // fresh: follows only fingers that go down from now on
    return true;
}

// Walks handles rather than the live list, so a handler may create or destroy recognisers
// meanwhile. One created now waits for the next snapshot.
template <class F>
void GestureSystem::each(GestureStage stage, F&& fn) {
    for (const Handle<GestureRecognizer>& h : snapshot_) {
        GestureRecognizer* r = h.get();
        if (r && r->stage() == stage && feedable(*r)) fn(*r);
    }
}

void GestureSystem::input() {
    GestureInput::invalidate();
    InputSystem* in = InputSystem::current();
    const bool on = GestureInput::gesturesOn();
    // Recognisers that went off since the last frame forget their fingers now.
    snapshot_.clear();
    for (GestureRecognizer* r : GestureRecognizer::all()) {
        if (on && r->isActiveAndEnabled()) {
            snapshot_.emplace_back(r);
        } else if (r->live_) {
            r->resetFingers();
            r->live_ = false;
        }
    }
    // Leaves only after the loop above, so recognisers that are off forget their fingers even in a
    // frame without input.
    if (!in || !on) return;

    constexpr GestureStage kStages[] = {GestureStage::Down, GestureStage::Drag, GestureStage::Up,
                                        GestureStage::Tap};
    // Fingers held still send nothing; handlers may inject input, so the table is read from a copy.
    const std::vector<Finger> fingers = in->anyFingerChanged() ? in->fingers() : std::vector<Finger>{};
    for (const Finger& f : fingers) {
        FingerSample s{f.index, f.position, f.startPosition, f.startTime, f.phase == TouchPhase::Canceled};
        switch (f.phase) {
            case TouchPhase::Began:
                for (GestureStage st : kStages) each(st, [&](GestureRecognizer& r) { r.fingerDown(s); });
                // A finger may land and move within one frame: down at (100, 100) and now at (140,
                // 100) sends fingerDown, then fingerMove.
                if (f.position != f.startPosition)
                    for (GestureStage st : kStages) each(st, [&](GestureRecognizer& r) { r.fingerMove(s); });
                break;
            case TouchPhase::Moved:
                for (GestureStage st : kStages) each(st, [&](GestureRecognizer& r) { r.fingerMove(s); });
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                for (GestureStage st : kStages) each(st, [&](GestureRecognizer& r) { r.fingerUp(s); });
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    // Runs even when no finger changed.
    for (GestureStage st : kStages) each(st, [](GestureRecognizer& r) { r.afterFingers(); });
}

}  // namespace engine
