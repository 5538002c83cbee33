// Finger-down and finger-up detectors: one event per finger as it touches or lifts (a cancelled
// touch lifts too). Each picks the object under the finger at its own moment, so a handler can
// compare where a touch started and where it ended.
#pragma once
#include <array>

#include "engine/core/event.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/input/gestures/gesture_recognizer.h"

namespace engine {

class FingerDownDetector : public GestureRecognizer {
  public:
    Event<const FingerEvent&> onFingerDown;

  protected:
    GestureStage stage() const override { return GestureStage::Down; }
    void fingerDown(const FingerSample& s) override;
    void resetFingers() override {}
};

class FingerUpDetector : public GestureRecognizer {
  public:
    Event<const FingerEvent&> onFingerUp;

  protected:
    GestureStage stage() const override { return GestureStage::Up; }
    void fingerDown(const FingerSample& s) override;
    void fingerUp(const FingerSample& s) override;
    void resetFingers() override { held_.fill(false); }

  private:
    std::array<bool, InputSystem::kMaxFingers> held_{};  // went down while this detector was on
};

}  // namespace engine
