// The base of the tracked work vehicles. A tracked vehicle is moved by displacing its transform
// along its own right axis each fixed step at `speed` x `horizontal`, where `horizontal` is the
// scene's steering factor (while input is on) plus a commanded part. Its rigid body only gets a
// short start-up push, a righting torque while airborne, and collisions. The class runs the move
// state, the finger handlers (steering and tapped scenery), drive-to-x with its arrival report,
// the braked and started events, the engine sounds and the driver's animation.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class UserInput;
class DinoSkelController;
class BaseSceneManager;

class BaseLvdaiCheController : public engine::Component {
  public:
    enum class LvdaiControlState : int32_t { LeftMove = 0, RightMove = 1, Brake = 2, DelayBrake = 3 };

    static constexpr float kDelayedBrake = 0.25f;
    static constexpr float kArriveTolerance = 0.1f;
    static constexpr float kArrivedSpeed = 7;
    static constexpr int kPushSteps = 6;
    static constexpr float kPushPerSpeed = 10;  // start-up push per unit of speed and of mass
    static constexpr float kRightingTorque = 30;
    static constexpr int kFixSteps = 60;  // length of the righting burst
    // A wall is in the way when the drive direction points into it by more than this (cosine).
    static constexpr float kWallFacing = 0.3f;
    // A drive that cannot arrive gives up after its expected time times this, plus kDriveGrace.
    static constexpr float kDriveSlack = 2;
    static constexpr float kDriveGrace = 3;

    LvdaiControlState moveState = LvdaiControlState::Brake;

    // ---- editor fields ----
    engine::Handle<UserInput> m_userInput;
    engine::Handle<DinoSkelController> player;
    engine::Handle<engine::GameObject> carCOM;
    std::vector<engine::Handle<engine::CircleCollider2D>> wheels;
    float speed = 0;
    engine::Handle<engine::Rigidbody2D> carBodyRig;
    engine::Handle<engine::Animator> ani_lvdai;
    engine::Handle<BaseSceneManager> m_SceneManager;
    float autoFixRotateRate = 1;
    bool alwaysFixRotate = false;
    int32_t wheelRotateDir = 1;
    float clampRotate = 20;

    float horizontal = 0;
    bool arrivedTheTarget = false;
    bool inputSubscribed = true;
    float autoHorizontal = 0;
    LvdaiControlState savedMoveState = LvdaiControlState::LeftMove;
    bool inContact = false;
    engine::Event<> onBrakeAction;
    engine::Event<> onDriveAction;
    std::string pressedObjectName;
    float lastSteerFactor = 0;

    LvdaiControlState GetMoveState() const { return moveState; }
    void SetMoveState(LvdaiControlState state);
    void OnBrake();
    void StartDrive(float direction);
    void SetInputEnabled(bool on);
    void SetInputEnabledLater(bool on, float delay);
    void SetAutoHorizontal(float v) { autoHorizontal = v; }
    void DriveToX(float x) { DriveToX(x, 5, nullptr); }
    void DriveToX(float x, float driveSpeed) { DriveToX(x, driveSpeed, nullptr); }
    void DriveToX(float x, float driveSpeed, std::function<void()> done) {
        DriveToX(x, driveSpeed, std::move(done), {});
    }
    // `done` runs on arrival. A drive that cannot arrive (a wall in the way, or out of time) brakes,
    // leaves `arrivedTheTarget` false and runs `gaveUp` instead; a replaced drive runs neither.
    void DriveToX(float x, float driveSpeed, std::function<void()> done, std::function<void()> gaveUp);
    void CancelDelayedBrake() { StopRoutine("IE_DelayedBrake"); }
    void CancelDrive();
    bool IsDriving() const { return m_driveActive; }
    virtual void PlayEngineSound();
    virtual void PlayEngineStopSound();
    void OnFingerDown(const engine::FingerEvent& e);
    void OnFingerUp(const engine::FingerEvent& e);

    void Brake() { SetMoveState(LvdaiControlState::Brake); }
    void DriveRight() { SetMoveState(LvdaiControlState::RightMove); }
    void DriveLeft() { SetMoveState(LvdaiControlState::LeftMove); }

    // Righting torque at tilt z (degrees) for a rate: -30 rate, +30 rate or 0.
    static float RightingTorque(float z, float clampRotate, float rate);
    // The time a drive of `distance` at `driveSpeed` may take before it gives up.
    static float DriveTimeLimit(float distance, float driveSpeed);
    // Whether a "CubeWall" the vehicle touches stands in the way of driving in `direction` (+1
    // right, -1 left, along the vehicle's own right axis).
    bool WallAhead(float direction) const;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnDestroy() override;

  protected:
    engine::Rigidbody2D* OwnBody() const { return gameObject().getComponent<engine::Rigidbody2D>(); }
    void StartNamed(const char* name, engine::Routine r);
    void Subscribe(bool on);
    // The righting torque of this step by the vehicle's tilt, added to its own body.
    void ApplyRighting();
    // A commanded drive's stop: the body stops sliding along its tracks where it is.
    void HoldAtMark();
    // A burst of righting for kFixSteps fixed steps, whatever touches the vehicle; the vehicles
    // that offer it make it public.
    void StartFixRotation();

  private:
    engine::Routine IE_DelayedBrake();
    engine::Routine IE_Accelerate(float direction);
    engine::Routine IE_DriveToX(float x, float driveSpeed, std::function<void()> done,
                                std::function<void()> gaveUp, uint64_t token);
    engine::Routine IE_EngineRunSound();
    engine::Routine IE_EngineStopSound();
    engine::Routine IE_AutoFixRotation();
    void Arrive(std::function<void()> done);
    void GiveUp(float x, std::function<void()> gaveUp);

    // A "CubeWall" pair touching now: the wall, the own collider, the normal from the wall.
    struct WallTouch {
        engine::Handle<engine::Collider2D> wall, own;
        engine::Vec2 normal;
    };
    std::vector<WallTouch> m_walls;

    bool m_subscribedNow = false;
    bool m_driveActive = false;
    uint64_t m_driveToken = 0;
    engine::RoutineHandle m_drive;
};

}  // namespace game

template <>
struct engine::EnumNames<game::BaseLvdaiCheController::LvdaiControlState> {
    static constexpr std::array names{"LeftMove", "RightMove", "Brake", "DelayBrake"};
};
