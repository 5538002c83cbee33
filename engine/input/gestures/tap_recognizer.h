// Taps: a finger that goes down and up within a movement limit and a time limit. The tap is
// raised after the finger-up detectors have seen that lift. A cancelled touch never taps.
#pragma once
#include <array>

#include "engine/core/event.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/input/gestures/gesture_recognizer.h"

namespace engine {

class TapRecognizer : public GestureRecognizer {
  public:
    float moveTolerance = 30;  // reference pixels the finger may wander from where it went down
    float maxDuration = 0.8f;  // unscaled seconds from down to up; 0: no limit

    Event<const TapEvent&> onTap;

  protected:
    GestureStage stage() const override { return GestureStage::Tap; }
    void fingerDown(const FingerSample& s) override;
    void fingerMove(const FingerSample& s) override;
    void fingerUp(const FingerSample& s) override;
    void resetFingers() override { fingers_.fill({}); }

  private:
    struct Track {
        bool armed = false;
        bool wandered = false;
        Handle<GameObject> downPicked;
    };
    bool beyondTolerance(const FingerSample& s) const;
    std::array<Track, InputSystem::kMaxFingers> fingers_{};
};

}  // namespace engine
