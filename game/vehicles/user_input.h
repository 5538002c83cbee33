// The one hold-to-steer touch input of a level scene. It sits on the object with the scene's
// gesture components and hands them out; its own job is the class-wide steering factor
// `horizontalFactor` in [-1, 1]: while a steering finger is held it ramps by
// `accelerationInterval` per fixed step towards the side the finger went down on (relative to
// `target`'s screen x, or the screen's middle), and once released it decays to 0.
#pragma once
#include "engine/core/game_object.h"
#include "engine/input/gestures/drag_recognizer.h"
#include "engine/input/gestures/finger_detectors.h"
#include "engine/input/gestures/tap_recognizer.h"

namespace game {

class UserInput : public engine::Component {
  public:
    // Class-wide: read by vehicles, wheel motors and walls in their own updates.
    static float horizontalFactor;

    // ---- editor fields ----
    engine::Handle<engine::GameObject> target;  // the steered vehicle; none: the screen's middle splits
    float accelerationInterval = 0.1f;          // per fixed step; only its sign changes at run time
    float recessionRate = 0.1f;
    bool getHorizontalInput = true;
    bool canTouch = true;
    bool ignoreInteract = true;

    // ---- looked up on the same object at creation ----
    engine::Handle<engine::TapRecognizer> tapRecognizer;
    engine::Handle<engine::DragRecognizer> dragRecognizer;
    engine::Handle<engine::FingerDownDetector> fingerDown;
    engine::Handle<engine::FingerUpDetector> fingerUp;

    bool isHolding = false;

    void SteerToward(const engine::FingerEvent& e);
    void ReleaseSteer(const engine::FingerEvent& e);
    void CancelSteer() { isHolding = false; }
    void SetTouchEnabled(bool on);
    void SetTouchEnabledLater(bool on, float delay);

    // One fixed step of the factor: ramp by `interval` clamped to [-1, 1] when `ramp`, else decay
    // by `recession`, where anything strictly inside (-0.1, 0.1) becomes 0.
    static float StepFactor(float factor, float interval, float recession, bool ramp);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    bool m_subscribed = false;
};

}  // namespace game
