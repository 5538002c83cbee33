// Base of the gesture recognisers: components that the gesture system feeds with the finger table
// in the input phase (after the fixed steps, before Update). For one touch the events go out in
// the order finger-down, drags, finger-up, tap: recognisers are fed by stage in that order.
//
// A recogniser that is disabled, inactive, or switched off through the gesture-input root
// raises nothing and forgets the fingers it was following, so re-enabling it while a finger is
// held does not replay that finger: it only reacts to presses that start while it is on.
// Each recogniser picks with its own set-up (volumes, layer mask, triggers), see pick.h.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/gestures/pick.h"
#include "engine/input/input.h"

namespace engine {

// One finger's state as the gesture system hands it to recognisers.
struct FingerSample {
    int finger = 0;
    Vec2 position{};
    Vec2 startPosition{};
    double startTime = 0;  // unscaled seconds
    bool cancelled = false;
};

enum class GestureStage { Down = 0, Drag = 1, Up = 2, Tap = 3 };

class GestureRecognizer : public Component {
  public:
    GestureRecognizer();
    ~GestureRecognizer() override;

    // ---- pick set-up (editor fields "pickVolumes", "pickLayers", "pickTriggers") ----
    PickVolumes pickVolumes = PickVolumes::Both;
    uint32_t pickLayers = kDefaultRaycastLayers;
    bool pickTriggers = true;
    PickSettings pickSettings() const { return {pickVolumes, pickLayers, pickTriggers}; }
    // The object under a screen point by this recogniser's set-up, through the main camera.
    Handle<GameObject> pickAt(Vec2 screen) const;

    void OnDisable() override;

    // Every recogniser alive (raw pointers: valid for this call only).
    static const std::vector<GestureRecognizer*>& all();

  protected:
    friend class GestureSystem;
    friend class GestureInput;
    virtual GestureStage stage() const = 0;
    virtual void fingerDown(const FingerSample&) {}
    virtual void fingerMove(const FingerSample&) {}
    virtual void fingerUp(const FingerSample&) {}
    // After every finger of the frame (two-finger gestures).
    virtual void afterFingers() {}
    // Forget every finger being followed.
    virtual void resetFingers() = 0;

  private:
    bool live_ = false;  // fed in the last check: went off since -> forget fingers
};

}  // namespace engine
