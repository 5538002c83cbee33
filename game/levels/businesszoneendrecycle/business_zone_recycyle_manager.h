// The bottle recycling game at the end of the street-sweeper level ("businesszoneendrecycle").
// Bottles drop one by one and shatter on the crusher; the child holds the push button, which
// blows the pieces through the pool into the heating pot; once enough pieces are in, the child
// holds the fire button until the pot has been fired long enough; the pieces melt, the
// bottle-making machine sucks up the melt and fills its injectors, and the child taps or swipes
// down on the injectors until every one is empty. Then the celebration, and back to "title".
// Nothing can be failed: every stage waits for the child.
//
// Only the finger that pressed the push button ends the push (lifting that finger's index ends it
// even when it never pressed the button); any finger lifted ends the fire. Injector names are read
// as whole numbers and checked against the machine's injectors; any other name is ignored.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effectors2d.h"
#include "engine/render/particles/particle_system.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class ModelController;
class UserInput;

class BusinessZoneRecycyleManager : public BaseSceneEndManager {
  public:
    static constexpr float kBottleEvery = 3.8f;
    static constexpr float kPushForce = 3.5f;
    static constexpr float kPushForceVertical = 1.5f;
    static constexpr float kFireCoolDown = 0.5f;
    static constexpr int kHeatSteps = 50;
    static constexpr float kCameraDownY = -0.47f;
    static constexpr float kCameraFireX = 2.58f;
    static constexpr float kCameraMachineX = 12.88f;
    static constexpr int kPushHint = 0, kFireHint = 1, kInjectorHint = 2;
    static constexpr const char* kInteractive = "Interactive";
    static constexpr const char* kPushBtn = "PushBtn";
    static constexpr const char* kFireBtn = "FireBtn";
    static constexpr const char* kHeatWater = "HeatWater";

    // ---- editor fields ----
    engine::Handle<FingerGuideManager> m_fingerGuideMgr;
    std::vector<engine::Handle<engine::GameObject>> bottles;
    engine::Handle<engine::AreaEffector2D> areaEffect;
    engine::Handle<engine::AreaEffector2D> areaEffectVertical;
    engine::Handle<engine::GameObject> waterInPotPointer;
    engine::Handle<engine::GameObject> pushBtnOn;
    engine::Handle<engine::GameObject> fireBtnOn;
    int needPushedNumbers = 1;
    engine::Handle<ModelController> m_modelController;
    engine::Handle<engine::GameObject> heatWater;
    engine::Handle<engine::GameObject> smashCollider;
    engine::Handle<engine::GameObject> waterAudioTrigger;
    engine::Handle<engine::GameObject> bottleAudioTrigger;
    engine::Handle<engine::ParticleSystem> whitePushDot;
    engine::Handle<engine::SkeletonAnimation> skel_jetFire;
    std::vector<engine::Handle<engine::SkeletonAnimation>> skel_fires;
    engine::Handle<engine::SkeletonAnimation> skel_effect;
    engine::Handle<engine::SkeletonAnimation> skel_waterInPool;
    std::vector<engine::Handle<engine::GameObject>> conveyBottleWheels;
    std::vector<engine::Handle<engine::GameObject>> wheelGears;
    engine::Handle<engine::GameObject> instrument;

    // ---- run-time state ----
    bool isFiring = false;
    float lastFireTime = 0;
    float heatSteps = 0;
    std::vector<engine::Handle<engine::GameObject>> piecesInHeatWater;
    int pushFingerIndex = 0;

    // The injector index an object's name gives, when it is a whole number below `count`.
    static std::optional<int> InjectorIndex(std::string_view name, int count);

    bool pushHandlersOn() const { return m_pushHandlersOn; }
    bool fireHandlersOn() const { return m_fireHandlersOn; }
    bool injectorHandlersOn() const { return m_injectorHandlersOn; }
    bool heatStarted() const { return m_heatStarted; }

    // Timed call by name: the fire's roar once the start has played.
    void PlaySpitfireLoop();

    void Start() override;

  private:
    engine::Routine IE_BottleFlow();
    engine::Routine IE_HeatWater();
    engine::Routine IE_ShatterBottle(engine::Handle<engine::GameObject> bottle);

    void OnBottleCollision(engine::GameObject& bottle, const engine::Collision2D& c);
    void OnWaterTriggerEnter(engine::GameObject& self, engine::Collider2D& other);
    void OnBottleTriggerEnter(engine::GameObject& self, engine::Collider2D& other);
    void OnPushButtonDown(const engine::FingerEvent& e);
    void OnPushButtonUp(const engine::FingerEvent& e);
    void OnFireButtonDown(const engine::FingerEvent& e);
    void OnFireButtonUp(const engine::FingerEvent& e);
    void OnInjectorTap(const engine::TapEvent& g);
    void OnInjectorDrag(const engine::DragEvent& g);
    void InjectAt(const engine::GameObject* obj);
    void SetPushHandlers(bool on);
    void SetFireHandlers(bool on);
    void SetBeltRunning(bool on);
    void SetPushForces(float horizontal, float vertical);
    void FinishGame();
    void ReturnToTitle();
    void ShowHintAfter(int index, float seconds);
    void HideHint(int index);

    engine::Handle<UserInput> userInput;
    bool m_pushHandlersOn = false;
    bool m_fireHandlersOn = false;
    bool m_injectorHandlersOn = false;
    bool m_heatStarted = false;
    bool m_finished = false;
};

}  // namespace game
