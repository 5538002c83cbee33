// The tyre recycling game of the scrap yard ("cardumpendrecycle"). Three tyres ride in on a
// conveyor; the child drags each into the mixer, where it is crushed into pieces that ride on to
// a water pot; once every piece is wet the child closes the lid (tap or pull), oil is made, the
// celebration shows and the game returns to "title". Nothing can be failed: each stage waits.
//
// One drag at a time: a tyre or the lid follows the finger that picked it, and only that finger's
// lift drops it. Pieces lost to the catch area "Destroyer" no longer count, and the oil sequence
// and the end run once however many fingers or taps reach the lid.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles/particle_system.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/levelbase/base_scene_end_manager.h"
#include "game/levels/common/wheel_group.h"
#include "game/vehicles/user_input.h"

namespace game {

class CarDumpRecycleManager : public BaseSceneEndManager {
  public:
    // The view is laid out for this aspect; narrower screens move the camera left.
    static constexpr float kLayoutAspect = 2.1653333f;
    static constexpr float kFitPerAspect = 7.68f;
    static constexpr float kMixerX = 11.5f;
    static constexpr engine::Vec3 kMixerTop{11.5f, 2.8f, 0};
    static constexpr float kLidSnap = 0.1f;
    static constexpr float kFollowLerp = 0.7f;
    static constexpr float kDragScale = 1.2f;
    static constexpr int kDragTyreHint = 0;
    static constexpr int kCloseLidHint = 1;

    static constexpr const char* kInteractive = "Interactive";
    static constexpr const char* kUntagged = "Untagged";
    static constexpr const char* kWheelInWater = "WheelInWater";
    static constexpr const char* kLidName = "Lid";
    static constexpr const char* kMixerName = "搅拌器";
    static constexpr const char* kBelowMixerName = "搅拌器下方";
    static constexpr const char* kSmashName = "SmashCollider";
    static constexpr const char* kWaterName = "WaterCollider";
    static constexpr const char* kDestroyerName = "Destroyer";

    // ---- editor fields ----
    engine::Handle<FingerGuideManager> m_fingerGuideMgr;  // 0: drag a tyre, 1: close the lid
    std::vector<engine::Handle<engine::GameObject>> brokenWheels;
    float dragTireInterval = 3;
    engine::Vec2 lidDragRange{};  // x: closed world y of the lid, y: highest world y
    engine::Handle<engine::GameObject> oilInBucketPoint;
    engine::Handle<engine::GameObject> waterAudioTrigger;
    engine::Handle<engine::ParticleSystem> redFog;
    engine::Handle<engine::ParticleSystem> redDot;
    engine::Handle<engine::ParticleSystem> whiteDotInPipe;
    engine::Handle<engine::SkeletonAnimation> skel_oil;
    engine::Handle<engine::SkeletonAnimation> skel_fire;  // not driven here
    engine::Handle<engine::SkeletonAnimation> skel_waterInPot;
    engine::Handle<engine::SkeletonAnimation> skel_effect;
    engine::Handle<engine::SkeletonAnimation> skel_fallingOil;
    engine::Handle<engine::SkeletonAnimation> skel_oilInBucket;
    engine::Handle<engine::SkeletonAnimation> skel_dotSucker;
    std::vector<engine::Handle<engine::GameObject>> conveyTireWheels;
    std::vector<engine::Handle<engine::GameObject>> conveyPiecesWheels;
    std::vector<engine::Handle<engine::GameObject>> wheelGears;  // the mixer's two gears
    std::vector<engine::Handle<engine::GameObject>> instruments;
    std::vector<engine::Handle<engine::GameObject>> pointers;

    // ---- run-time state ----
    bool isFirstDrop = true;
    float lastDropTime = 0;
    engine::Handle<UserInput> userInput;
    bool isDragging = false;
    engine::Handle<engine::GameObject> currentObject;

    // How far the camera moves in x at the start for a screen of this aspect.
    static float CameraFitShift(float aspect) { return -(kLayoutAspect - aspect) * kFitPerAspect; }
    static engine::Vec3 GetTyreHomePosition(const std::string& name);

    // A piece still in the scene that is not in the water.
    bool AnyPieceOutOfWater() const;
    // Sets `used` when every tyre has gone into the mixer; leaves it alone otherwise.
    void CheckTyresUsed(bool& used) const;
    int dragFinger() const { return m_dragFinger; }
    bool oilStarted() const { return m_oilStarted; }
    bool lidHandlersOn() const { return m_lidHandlersOn; }
    bool tyreHandlersOn() const { return m_tyreHandlersOn; }

    void Start() override;

  private:
    engine::Routine IE_TyreFlow();
    engine::Routine IE_FollowFinger(engine::Handle<engine::GameObject> obj, int finger, int drag);
    engine::Routine IE_ShatterTyre(engine::Handle<engine::GameObject> tyre);
    engine::Routine IE_WaitPiecesInWater();
    engine::Routine IE_DragLid(engine::Handle<engine::GameObject> lid, int finger, int drag);
    engine::Routine IE_MakeOil();

    void OnTyreFingerDown(const engine::FingerEvent& e);
    void OnTyreFingerUp(const engine::FingerEvent& e);
    void OnLidFingerDown(const engine::FingerEvent& e);
    void OnLidTap(const engine::TapEvent& g);
    void OnWaterTriggerEnter(engine::GameObject& self, engine::Collider2D& other);
    void OnPieceTriggerEnter(engine::GameObject& piece, engine::Collider2D& other);

    void ReleaseTyre(engine::GameObject& tyre, bool untag);
    void DropTyre(engine::GameObject& tyre, engine::GameObject* under);
    void SetTyreHandlers(bool on);
    void SetLidHandlers(bool on);
    void SetBeltRunning(bool on);
    void SetWheelGroupRunning(WheelGroup group, bool on);
    void StartMakeOil();
    void FinishGame();
    void BackToTitle();
    void ShowHintAfter(int index, float seconds);
    void HideHint(int index);
    // A new drag: ends any follow sequence still running for an earlier one.
    int BeginDrag(int finger);
    void EndDrag();

    int m_dragFinger = -1;  // the finger the current drag follows
    int m_dragSerial = 0;   // bumped by every drag start and end
    bool m_oilStarted = false;
    bool m_finished = false;
    bool m_tyreHandlersOn = false;
    bool m_lidHandlersOn = false;
};

}  // namespace game
