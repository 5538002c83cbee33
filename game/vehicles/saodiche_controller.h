// The street sweeper: a tracked vehicle with a swinging side arm that inertia pushes when it
// starts or stops, a spinning washer head with an alarm lamp and the sweeping sounds, a water
// absorber with its sounds and endings, the scripted wash of the bus standing in the street and a
// short righting burst. The level and its objects call these operations from their sequences.
#pragma once
#include "engine/anim/skeleton_animation.h"
#include "engine/core/math.h"
#include "engine/physics/joints2d.h"
#include "engine/tween/tweens.h"
#include "game/vehicles/base_lvdai_che_controller.h"

namespace game {

class Scene2WasherNodeBase;

class SaodicheController : public BaseLvdaiCheController {
  public:
    static constexpr float kArmPushForce = 100;
    static constexpr float kArmSway = 0.7f;
    static constexpr int kArmPushSteps = 3;
    static constexpr float kWashBusX = 163.3f;
    static constexpr float kWashSpeed = 1.1f;
    static constexpr float kBrushSeconds = 8;
    static constexpr engine::Vec3 kWasherRest{1.49f, -0.23286f, 0};

    // ---- editor fields ----
    engine::Handle<engine::Rigidbody2D> carArmRig;
    engine::Handle<engine::SkeletonAnimation> m_XishuiAnimation;
    engine::Handle<engine::GameObject> washerNode;
    engine::Handle<engine::GameObject> arm_washerNodeTarget;
    engine::Handle<engine::GameObject> suckWaterFx;
    engine::Handle<engine::GameObject> busParticle;
    engine::Handle<engine::GameObject> bus;
    engine::Handle<engine::GameObject> alarmLight;

    engine::TweenHandle washerTween;
    bool isWashing = false;

    void SetSuckWaterColor(engine::Color color);
    void StartAbsorb(bool startWasher, bool whiteWater);
    void EndAbsorb(bool ending2, bool stopSweepSound, bool stopAbsorbSounds);
    void StartWasher(bool withSweepSound);
    void StopWasher(bool stopSweepSound);
    void MoveWasherNode(engine::Vec3 localPos, bool startWasher = false);
    void ReturnWasherNode();
    void BounceWasherNode();
    void WashBus();
    using BaseLvdaiCheController::StartFixRotation;
    void StartAlarm();
    void StopAlarm();
    void StopSweepSound();
    void StopAbsorbSounds();

    void SwayArmOnBrake();
    void SwayArmOnDrive();

    // The arm push k for a brake (from the state before it) or a drive start: +-0.7 or 0.
    static float BrakeSway(LvdaiControlState before);
    static float DriveSway(LvdaiControlState now);

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Rigidbody2D* WasherBody() const;
    engine::HingeJoint2D* WasherHinge() const;
    Scene2WasherNodeBase* WasherLevelNode() const;
    void SetWasherHinge(bool on);
    void SetWasherConstraints(engine::RigidbodyConstraints2D c);
    void PlaceTargetAtWasher();
    void SetAbsorberAnimation(const char* name, bool loop);

    engine::Routine IE_ArmPush(float k);
    engine::Routine IE_AlarmBlink();
    engine::Routine IE_SweepSound();
    engine::Routine IE_AbsorbSound();
    engine::Routine IE_PlayAbsorbWhiteAnimation();
    engine::Routine IE_XishuiRun1();
    engine::Routine IE_XishuiRun2();
    engine::Routine IE_WasherBounce();
    engine::Routine IE_WashBus();
};

}  // namespace game
