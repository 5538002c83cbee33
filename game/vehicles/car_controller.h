// A self-contained torque car, apart from the shared touch input: the pointer held on the right or
// left half of the screen turns the wheels by torque, Space (or the class-wide handbrake flag) locks
// them, and when nothing is held the wheels are driven gently against the roll. Its finger handlers
// lean the body sprite (the first child) forwards or backwards and lock the wheels for a moment when
// the child steers against a fast roll. The base holds the rigid body and rights a tilted vehicle.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/finger_detectors.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween_handle.h"

namespace game {

class BaseCarController : public engine::Component {
  public:
    static constexpr float kTiltLimit = 15;  // degrees either way before righting
    static constexpr float kRightingGain = 5;

    engine::Handle<engine::Rigidbody2D> bodyRig;
    float carMass = 0;

    // Righting torque at tilt z (degrees, any range) for one frame of `dt`.
    static float RightingTorque(float z, float carMass, float dt);

    void Awake() override;
    void Update() override;
};

class CarController : public BaseCarController {
  public:
    static constexpr int kLockFrames = 60;

    // Class-wide, cleared whenever a CarController starts.
    static bool CarHandbrake, CarMoveLeft, CarMoveRight, CarFlip, Reset;
    static float axisH, axisV, CurrentSpeed;

    // ---- editor fields ----
    engine::Handle<engine::GameObject> CenterOfMass;
    bool UserControlled = true;
    float MaxSpeed = 0;  // units per second; 0 means no torque at all
    float MaxVelocity = 130;
    float Acceleration = 15;
    std::vector<engine::Handle<engine::Rigidbody2D>> Wheels;
    float qianqingAngle = 5;
    float houqingAngle = 3;
    // The finger source of the lean handlers (optional).
    engine::Handle<engine::FingerDownDetector> fingerDown;
    engine::Handle<engine::FingerUpDetector> fingerUp;

    float throttle = 1;
    bool CarBrake = false;
    std::vector<float> WheelRadius;
    float CurrentSpeedInKmph = 0;
    engine::SequenceHandle leanTween;

    float GetVelocityX() const;
    void UpdateThrottle();
    float GetDriveDirection() const;
    void ApplyHandbrake();
    void UpdateSpeedReadout();
    void LockWheels();
    static float GetAxisOrStatic(const std::string& axis);
    void LiftBody();
    void TiltOnFingerDown(const engine::FingerEvent& e);
    void ResetTilt(const engine::FingerEvent& e);

    // Drive direction: pointer held at `pointerX` (or not) on a screen `width` wide, body vx.
    static float DriveDirection(bool held, float pointerX, float width, float vx);
    // Throttle of one step: clamp(acceleration x direction x dt x 10, +-maxVelocity).
    static float Throttle(float acceleration, float direction, float dt, float maxVelocity);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    engine::GameObject* Body() const;
    void Lean(float angle, float time, engine::Ease inEase, float backTime, engine::Ease backEase,
              float backDelay);
    engine::Routine IE_LockWheels();
    bool m_subscribed = false;
};

}  // namespace game
