// The waste-to-energy plant ("villageendrecycle"). A conveyor brings a garbage bag to the
// furnace; the child drags it into the furnace's mouth (the release box), where it bursts into
// pieces; holding the fire button for 50 physics steps heats the furnace, and every piece catches
// fire, shrinks and turns to ash. After the second bag the water boils, the fans turn, the
// batteries charge, the celebration shows and the game returns to "title".
//
// Delivery, drag and the fire button are in village_end_recycle_manager.cpp; the burning, the
// boiling and the finish in village_end_recycle_burn.cpp.
#pragma once
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/physics/effectors2d.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class UserInput;

class VillageEndRecycleManager : public BaseSceneEndManager {
  public:
    static constexpr int kHeatSteps = 50;
    static constexpr float kRefireLock = 0.5f;
    static constexpr float kFollowLerp = 0.7f;
    static constexpr float kBeltSpeed = 4;
    static constexpr float kLayoutAspect = 1.3333334f;
    static constexpr float kFitPerAspect = 7.68f;
    static constexpr engine::Vec3 kWaitingPlace{-4.28f, -5.61f, 0};
    static constexpr engine::Vec3 kFlameOffset{0, -0.8f, 0};
    static constexpr engine::Vec3 kCameraAtBoiler{5, 3.4f, -10};
    static constexpr int kDragHint = 0;
    static constexpr int kFireHint = 1;
    static constexpr const char* kFurnaceName = "炉子";
    static constexpr const char* kFireButtonName = "FireBtn";
    static constexpr const char* kInteractive = "Interactive";
    static constexpr const char* kUntagged = "Untagged";
    static constexpr const char* kMakeSound = "MakeSound";
    static constexpr const char* kWheelTweenId = "Transfor";

    // ---- editor fields ----
    engine::Handle<FingerGuideManager> m_fingerGuideMgr;
    std::vector<engine::Handle<engine::GameObject>> garbages;
    engine::Handle<engine::SurfaceEffector2D> surfaceEffector;
    engine::Handle<engine::GameObject> fireBtnOn;
    engine::Handle<engine::SpriteRenderer> bottomBoxEdge;
    engine::Handle<engine::GameObject> groundAudioTrigger;
    engine::Handle<engine::ParticleSystem> bubbleRight, bubbleLeft;
    engine::Handle<engine::ParticleSystem> waterFog, waterDot;
    engine::Handle<engine::SkeletonAnimation> skel_jetFire;
    engine::Handle<engine::SkeletonAnimation> skel_fire;
    engine::Handle<engine::SkeletonAnimation> skel_BGFire;
    engine::Handle<engine::SkeletonAnimation> skel_smallWater;
    std::vector<engine::Handle<engine::SkeletonAnimation>> skel_waterDrops;
    std::vector<engine::Handle<engine::GameObject>> wheels;
    std::vector<engine::Handle<engine::GameObject>> pointers;
    std::vector<engine::Handle<engine::SpriteRenderer>> batteries;
    std::vector<engine::Handle<engine::GameObject>> fanSticks;
    engine::Vec4 releaseBoxSize{};  // x left, y bottom, z right, w top (world)

    // How far a bag moves in x for a screen of this aspect.
    static float AspectShift(float aspect) { return -(aspect - kLayoutAspect) * kFitPerAspect; }
    // Strictly inside the box; on an edge is outside.
    static bool IsInBox(engine::Vec3 p, engine::Vec4 box);
    bool IsInReleaseBox(const engine::GameObject& obj) const {
        return IsInBox(obj.transform().position(), releaseBoxSize);
    }
    // A drop index in [0, count - 2]; -1 when there is no drop that may drip.
    static int DripIndex(int count);

    void Start() override;

    void LoadGarbageSet(int n);
    void SetConveyorRunning(bool on);
    void StopConveyor();
    void PickUpGarbage(const engine::FingerEvent& e);
    void ReleaseGarbage(engine::GameObject& bag, bool burst);
    void ReturnGarbage(engine::GameObject& bag);
    void OnFireButtonDown(const engine::FingerEvent& e);
    void OnFireButtonUp(const engine::FingerEvent& e);
    void StartJetLoopSound();
    void SetBubbleRate(float rate);
    void OnGroundSoundTrigger(engine::GameObject& zone, engine::Collider2D& other);

    void BoilWater();
    void AfterBoil();
    void StartFans();
    void ChargeBatteries(float delay);
    void ChargeBatteries();
    void DripRandomDrop();
    void GameOver();
    void Finish();

    int heat() const { return m_heat; }
    bool firing() const { return m_firing; }
    bool burning() const { return m_burning; }
    int setIndex() const { return m_setIndex; }

  private:
    engine::Routine IE_DragGarbage(engine::Handle<engine::GameObject> bag, int finger);
    engine::Routine IE_BurnGarbage();
    engine::Routine IE_ChargeBatteries();
    void ShowHint(int index);
    void ShowHintAfter(int index, float seconds);
    void HideHint(int index);
    void BurnPiece(engine::GameObject& piece, engine::GameObject* flameParent);
    void FadeBattery(size_t i, float alpha, float delay);

    engine::Handle<UserInput> m_userInput;
    bool m_firing = false;
    double m_lastReleaseTime = 0;
    int m_heat = 0;
    bool m_burning = false;
    int m_setIndex = 0;
    bool m_boiled = false;
    bool m_finished = false;
};

}  // namespace game
