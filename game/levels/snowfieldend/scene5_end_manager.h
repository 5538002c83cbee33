// The end scene of the snow-plough drive ("snowfieldend"). The plough pushes a big snowball to
// the machine; a tap on the snowball has two mechanical hands drop it into the water tank, whose
// gauges start; then nine pieces of rubbish come one every 2 s along a conveyor through the check
// box. A plastic piece stops there, halting the conveyor with an alarm until the child lifts it
// out; the child sorts a piece by dragging it onto its box or by tapping it. Once every piece is
// sorted the scene logs "GameOver" and loads the recycling scene 2 s later.
//
// Each counter counts its own kind (a settled piece is named after its own box, so later drops
// onto it are judged by that box); the game ends when their sum reaches 0.
#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "game/framework/levelbase/base_scene_end_manager.h"
#include "game/levels/snowfieldend/scene5_rubbish.h"
#include "game/vehicles/chanxueche_controller.h"
#include "game/vehicles/user_input.h"

namespace game {

class Scene5EndManager : public BaseSceneEndManager {
  public:
    static constexpr const char* kSnowballName = "雪球";
    static constexpr float kCameraAtMachine = -6.67f;
    static constexpr float kCameraAtSorting = 13;
    static constexpr float kSortingAfterTap = 7;
    static constexpr float kRubbishInterval = 2;
    static constexpr float kRollerSpeed = -90;  // degrees per second
    static constexpr float kGameOverPoll = 0.1f;
    static constexpr float kLoadAfterGameOver = 2;
    static constexpr float kReleaseLockOut = 0.1f;
    static constexpr float kDropTime = 0.5f;
    static constexpr int kHeldOrderRaise = 50;
    static constexpr engine::Vec2 kPlasticDrop{15.5f, -2.5f};
    static constexpr engine::Vec2 kWoodDrop{21.9f, 2};

    // ---- editor fields ----
    engine::Handle<engine::GameObject> chuansongGunlun;  // its children are the rollers
    engine::Handle<ChanxuecheController> m_chanxuecche;
    std::vector<engine::Handle<engine::GameObject>> instruments;
    std::vector<engine::Handle<engine::GameObject>> pointers;
    engine::Handle<engine::Animator> anjiandeng;
    std::vector<engine::Handle<engine::GameObject>> lajis;
    engine::Handle<engine::GameObject> handNode1;
    engine::Handle<engine::GameObject> handNode2;  // its first two children are the fingers
    engine::Handle<engine::GameObject> snowBall;
    engine::Handle<engine::GameObject> plasticBox;
    engine::Handle<engine::GameObject> woodBox;
    engine::Handle<engine::SkeletonAnimation> m_waterAnimation;
    engine::Handle<engine::GameObject> waterParticle;
    engine::Handle<engine::GameObject> fallInWaterFX;
    std::vector<engine::Handle<Scene5Rubbish>> plasticRubbishes;
    bool gunlunRotate = true;
    int plasticNumber = 6;
    int woodNumber = 3;
    std::vector<engine::Handle<engine::GameObject>> fingerGuides;

    // ---- state ----
    bool alarmOn() const { return m_alarmOn; }
    bool sortingStarted() const { return m_sortingStarted; }
    Scene5Rubbish* heldPiece() const { return m_held.get(); }

    // Acts only when the flag changes: the conveyor stops with the alarm, or runs again.
    void SetRollerAlarm(bool on);
    void StopDeliverySound();
    void StartGauges();
    void StartSorting();
    void DropInBox(Scene5Rubbish& piece);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine IE_PushSnowball();
    engine::Routine IE_HandCarriesSnowball();
    engine::Routine IE_WaterLevelAnimation();
    engine::Routine IE_ShowRubbishInTurn();
    engine::Routine IE_ConveyorDeliverySound();
    engine::Routine IE_CheckGameOver();
    engine::Routine IE_ReleaseRubbish();

    void OnSnowballTap(const engine::TapEvent& e);
    void OnRubbishTap(const engine::TapEvent& e);
    void OnRubbishFingerDown(const engine::FingerEvent& e);
    void OnRubbishFingerUp(const engine::FingerEvent& e);
    void SetFingerDownListening(bool on);
    void RotateHand(engine::GameObject* hand, float z, float seconds);
    engine::GameObject* finger(size_t i) const;
    void RaiseOrder(Scene5Rubbish& piece, int by);

    engine::Handle<UserInput> m_input;
    size_t m_nextRubbish = 0;
    bool m_alarmOn = false;
    bool m_sortingStarted = false;
    bool m_fingerDownListening = false;
    engine::Handle<Scene5Rubbish> m_held;
    int m_heldFinger = -1;
};

}  // namespace game
