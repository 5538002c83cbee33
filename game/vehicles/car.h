// The body of a wheeled vehicle, beside its own 2D rigid body; the wheels are separate bodies
// jointed to it in the scene. A small move state decides each fixed step whether the wheels are
// pushed left or right, left to roll or braked. The child steers by holding a finger on either side
// (through the scene's UserInput); levels command the same state with SetMoveState. The body also
// keeps itself upright, can park itself at low speed, plays the engine sounds and tells the driver
// whether to look idle or driving.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class UserInput;
class DinoSkelController;

class Car : public engine::Component {
  public:
    enum class CarMoveState : int32_t {
        Inertia = 0,
        LeftMove = 1,
        RightMove = 2,
        Brake = 3,
        DelayInertia = 4
    };

    static constexpr float kBrakeSpeed = 3;  // opposite finger at this speed or more brakes
    static constexpr float kUprightTorque = 50;
    static constexpr float kTorquePerAcceleration = 10;

    CarMoveState moveState = CarMoveState::Inertia;

    // ---- editor fields ----
    bool isMute = false;
    bool hasEngineerAudio = true;
    float delayTime = 0.3f;
    float volume = 1;
    std::string power = "car_power";
    std::string highSpeed = "car_high_speed";
    std::string idle = "car_idle";
    std::string stop = "car_stop";
    std::string fireAudioName = "car_strike_fire";
    std::vector<std::string> brakeAudioNames;
    engine::Handle<engine::Rigidbody2D> frontWheel, backWheel, additionalWheel;
    engine::Handle<engine::GameObject> carCOM;
    float driveSpeed = 8;
    float acceleration = 1;
    float clampRotate = 20;
    bool useLowSpeedLock = false;
    engine::Handle<UserInput> m_userInput;
    bool isContainPlayer = true;
    engine::Handle<DinoSkelController> m_player;

    engine::Handle<engine::Rigidbody2D> bodyRig;
    bool touchSubscribed = true;

    CarMoveState GetMoveState() const { return moveState; }
    void SetMoveState(CarMoveState state);
    void SetTouchInput(bool on);
    void StopWheelSpin();
    void StopEngineSounds();
    void CancelDelayInertia() { CancelInvoke("EndDelayInertia"); }
    void EndDelayInertia();
    void OnFingerDown(const engine::FingerEvent& e);
    void OnFingerUp(const engine::FingerEvent& e);

    // Convenience commands for levels.
    void DriveLeft() { SetMoveState(CarMoveState::LeftMove); }
    void DriveRight() { SetMoveState(CarMoveState::RightMove); }
    void Brake() { SetMoveState(CarMoveState::Brake); }
    void Coast() { SetMoveState(CarMoveState::Inertia); }

    // The state a steering finger asks for: vehicle and finger screen x, the body's velocity x.
    static CarMoveState FingerDownState(float carScreenX, float fingerX, float vx);
    // Wheel torque of one fixed step (0 when the state does not drive or the body is too fast).
    static float WheelTorque(CarMoveState s, float vx, float driveSpeed, float acceleration);
    // `torque` cut to what leaves a free wheel (spin `omega` deg/s, `inertia`, `radius`) rolling no
    // faster than `driveSpeed` after a step of `dt`: a wheel driven past the speed the car may reach
    // only slips and carries the car beyond it.
    static float SpinLimitedTorque(float torque, float omega, float inertia, float radius, float driveSpeed,
                                   float dt);
    // Body torque that keeps the vehicle upright at tilt z (degrees).
    static float UprightTorque(float z, float clampRotate);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    std::array<engine::Rigidbody2D*, 3> Wheels() const;
    void DriveWheels(float torque);
    void SetWheels(float drag, bool freezeFront, bool freezeOthers);
    void StartSound(const char* name, engine::Routine r);
    engine::Routine IE_StartAudio();
    engine::Routine IE_SpeedUpSounds();
    engine::Routine IE_SpeedDownSounds();
    engine::Routine IE_BrakeSounds();
    void Subscribe(bool on);
    bool m_subscribedNow = false;
    std::array<float, 3> m_wheelRadius{};  // of each wheel's circle collider, 0 without one
};

}  // namespace game

template <>
struct engine::EnumNames<game::Car::CarMoveState> {
    static constexpr std::array names{"Inertia", "LeftMove", "RightMove", "Brake", "DelayInertia"};
};
