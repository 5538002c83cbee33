// One-finger drags: Started once the finger has moved past the threshold from where it went down,
// Updated on each later movement, Ended when it lifts (or is cancelled). Deltas are screen pixels
// since the previous event of the drag.
#pragma once
#include <array>

#include "engine/core/event.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/input/gestures/gesture_recognizer.h"

namespace engine {

class DragRecognizer : public GestureRecognizer {
  public:
    float moveThreshold = 10;  // reference pixels from the down point before a drag starts

    Event<const DragEvent&> onDrag;

    // Some finger is being dragged now.
    bool dragging() const;

  protected:
    GestureStage stage() const override { return GestureStage::Drag; }
    void fingerDown(const FingerSample& s) override;
    void fingerMove(const FingerSample& s) override;
    void fingerUp(const FingerSample& s) override;
    void resetFingers() override { fingers_.fill({}); }

  private:
    struct Track {
        bool armed = false;
        bool active = false;
        Vec2 last{};
        Handle<GameObject> startPicked;
    };
    void raise(const FingerSample& s, Track& t, GesturePhase phase);
    std::array<Track, InputSystem::kMaxFingers> fingers_{};
};

}  // namespace engine
