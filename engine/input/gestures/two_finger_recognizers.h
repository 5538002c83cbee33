// Two-finger gestures over the first two fingers that went down while the recogniser was on:
// a pinch (the gap between them changes past a threshold) and a two-finger drag (their centre
// moves past a threshold with both fingers heading the same way). Each ends when either finger
// lifts; a third finger is ignored until the pair breaks up.
#pragma once
#include <array>
#include <optional>

#include "engine/core/event.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/input/gestures/gesture_recognizer.h"

namespace engine {

// Shared bookkeeping: which fingers are held and which two form the pair.
class TwoFingerRecognizer : public GestureRecognizer {
  protected:
    GestureStage stage() const override { return GestureStage::Drag; }
    void fingerDown(const FingerSample& s) override;
    void fingerMove(const FingerSample& s) override;
    void fingerUp(const FingerSample& s) override;
    void afterFingers() override;
    void resetFingers() override;

    // The pair formed (both positions known) / moved / broke up while active.
    virtual void pairFormed() = 0;
    virtual void pairMoved() = 0;
    virtual void pairEnded() = 0;

    struct Held {
        bool down = false;
        Vec2 position{};
    };
    std::array<Held, InputSystem::kMaxFingers> held_{};
    std::optional<std::array<int, 2>> pair_;
    bool active_ = false;  // the gesture has started
    Vec2 pos(int k) const { return held_.at(static_cast<size_t>((*pair_)[static_cast<size_t>(k)])).position; }
    Vec2 center() const { return (pos(0) + pos(1)) * 0.5f; }
};

class PinchRecognizer : public TwoFingerRecognizer {
  public:
    float gapThreshold = 20;  // reference pixels the gap must change before a pinch starts
    Event<const PinchEvent&> onPinch;

  protected:
    void pairFormed() override;
    void pairMoved() override;
    void pairEnded() override;

  private:
    void raise(GesturePhase phase, float gap, float delta);
    float startGap_ = 0, lastGap_ = 0;
    Handle<GameObject> startPicked_;
};

class TwoFingerDragRecognizer : public TwoFingerRecognizer {
  public:
    float moveThreshold = 20;  // reference pixels the centre must move before the drag starts
    Event<const TwoFingerDragEvent&> onDrag;

  protected:
    void pairFormed() override;
    void pairMoved() override;
    void pairEnded() override;

  private:
    void raise(GesturePhase phase, Vec2 delta);
    std::array<Vec2, 2> start_{};
    Vec2 lastCenter_{};
    Handle<GameObject> startPicked_;
};

}  // namespace engine
