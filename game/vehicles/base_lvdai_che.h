// The older, simpler tracked vehicle: while a finger is held on either side of it, it moves its
// transform along its own right axis; every change of direction rocks the body with a short torque
// pulse, and it stops 1.25 s after the finger is lifted. Its finger detectors are set in the editor
// (no shared touch input, no drive-to-x, no sounds, no driver).
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"
#include "engine/input/gestures/finger_detectors.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class BaseLvdaiChe : public engine::Component {
  public:
    enum class LvdaiMoveState : int32_t { LeftMove = 0, RightMove = 1, Brake = 2 };

    static constexpr float kPulseTorque = 100;
    static constexpr int kPulseSteps = 5;
    static constexpr float kBrakeDelay = 1.25f;
    static constexpr float kStep = 0.02f;  // travel per step is speed x this, whatever the step length

    LvdaiMoveState moveState = LvdaiMoveState::Brake;

    // ---- editor fields ----
    engine::Handle<engine::FingerDownDetector> fingerDown;
    engine::Handle<engine::FingerUpDetector> fingerUp;
    engine::Handle<engine::GameObject> carCOM;
    float speed = 0;
    engine::Handle<engine::Rigidbody2D> carBodyRig;

    LvdaiMoveState GetMoveState() const { return moveState; }
    void SetMoveState(LvdaiMoveState state);
    void PushTorqueLeft();
    void PushTorqueRight();
    void MoveStep();
    void OnFingerDown(const engine::FingerEvent& e);
    void OnFingerUp(const engine::FingerEvent& e);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine IE_TorquePulse(float torque);
    engine::Routine IE_DelayedBrake();
    bool m_subscribed = false;
};

// A washer car: the simple tracked body as it is.
class WasherCarController : public BaseLvdaiChe {};

}  // namespace game

template <>
struct engine::EnumNames<game::BaseLvdaiChe::LvdaiMoveState> {
    static constexpr std::array names{"LeftMove", "RightMove", "Brake"};
};
