// The recycling plant at the end of the garbage-truck drive ("villageend"). The truck tips three
// rubbish piles onto the yard (the second and third drawn at random); the child taps a pile, the
// overhead claw carries it into the smasher, and its parts drop one by one onto the conveyor
// "传送带". A magnet crane that follows the finger picks metal parts off the belt and drops them
// into its bin; the rest rides into "垃圾回收". Once the belt has been clear for a second the
// cycle ends; after the third pile the scene loads `nextSceneName`.
//
// Flow and piles are in scene4_end_manager.cpp, the magnet crane in scene4_end_magnet.cpp.
#pragma once
#include <array>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/tween/tween_handle.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class DinoSkelController;
class UserInput;

class Scene4EndManager : public BaseSceneEndManager {
  public:
    static constexpr int kPiles = 3;
    static constexpr int kPileSlots = 5;
    static constexpr float kMagnetAfterTap = 12;
    static constexpr float kCheckFirst = 13;
    static constexpr float kCheckEvery = 2;
    static constexpr float kWatchStep = 0.1f;
    static constexpr int kWatchCount = 10;  // clear checks in a row that make the belt clear
    static constexpr float kIdleHintSeconds = 5;
    static constexpr float kTruckArrivalX = -1.78f;
    static constexpr float kTruckLeaveX = -22;
    static constexpr std::array<float, 3> kTruckStopX{-1.78f, -5, -9};
    static constexpr std::array<float, 3> kPileDropX{5.4f, 1.47f, -1.99f};
    static constexpr float kCarriageOverSmasher = 12;
    static constexpr float kClawLiftedY = -4;
    static constexpr engine::Vec3 kCameraHome{0, 0, -10};
    static constexpr engine::Vec3 kCameraAtSmasher{12.3f, -6, -10};
    static constexpr engine::Vec3 kCameraAtBelt{20, -12.5f, -10};
    static constexpr const char* kReleaseClip = "LajicheEnd_ReleaseRubbish";

    // Magnet crane (scene4_end_magnet.cpp).
    static constexpr engine::Vec3 kFollowOffset{0, -1.5f, 0};
    static constexpr float kFollowLerp = 0.1f;
    static constexpr float kMinX = 17, kMaxX = 29.5f, kMinY = -16, kMaxY = -6.1f;
    static constexpr float kDropX = 29.5f, kDropY = -5.33f;
    static constexpr float kHomeX = 20.33f, kHomeY = -7.78f;
    static constexpr float kToDropTime = 1.5f;
    static constexpr float kReleaseSpacing = 0.6f;
    static constexpr float kToHomeTime = 1;
    static constexpr float kPulseAfter = 2;
    static constexpr const char* kMagnetTweenId = "Magnet";

    // A part lies on the belt; the parts set and clear it. Cleared when the scene starts, so a
    // visit left mid-cycle does not hold the next one up.
    static inline bool objectOnChuansongdai = false;

    // The pile impact sound by `lajidui` index.
    static const char* ImpactSound(int pile);
    // Where the magnet crane heads for a finger at world point `finger` (offset, then clamped).
    static engine::Vec2 MagnetTarget(engine::Vec3 finger);

    // ---- editor fields ----
    engine::Handle<engine::GameObject> Lajiche;
    engine::Handle<DinoSkelController> m_player;
    std::vector<engine::Handle<engine::GameObject>> wheels;
    engine::Handle<engine::GameObject> chuansongdai;
    engine::Handle<engine::GameObject> chuansongGunlun;
    std::vector<engine::Handle<engine::GameObject>> instruments;
    engine::Handle<engine::GameObject> jixieshoubi;
    engine::Handle<engine::GameObject> armL, armR;
    engine::Handle<engine::GameObject> chilunL, chilunR;
    engine::Handle<engine::GameObject> selectedObject;
    engine::Handle<engine::GameObject> magnetNode1, magnetNode2;
    std::vector<engine::Handle<engine::GameObject>> lajidui;
    engine::Handle<engine::SkeletonAnimation> m_smashFog;
    engine::Handle<engine::GameObject> gearL, gearR;
    std::vector<engine::Handle<engine::GameObject>> fingerGuides;
    engine::Handle<engine::GameObject> magnet;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- flow ----
    void OnTapRubbish(const engine::TapEvent& tap);
    void SetBeltRunning(bool on);
    void SetClawClosed(bool closed);
    void StartSmashFog();
    void StopSmashFog();
    void CheckPileDone();
    void FinishLevel();
    void SmashSelected();
    void StartSmashFogAfter(float delay);

    // ---- magnet crane ----
    void EnableMagnet();
    void SetMagnetInput(bool on);
    void StartMagnetPulse();
    void OnMagnetFingerDown(const engine::FingerEvent& e);
    void OnMagnetFingerUp(const engine::FingerEvent& e);
    void ReleaseMagnet();

    // The pile tapped this cycle may be taken: an active `lajidui` entry not handled yet.
    bool IsPileToChoose(const engine::GameObject* pile) const;
    bool tapListening() const { return m_tapOn; }
    int pileNumber() const { return m_pileNumber; }
    bool beltClear() const { return m_beltClear; }
    bool magnetBusy() const { return m_magnetBusy; }
    bool magnetInputOn() const { return m_magnetInputOn; }
    // The magnet's two holders (children 0 and 1 of "MagnetForce"), or null.
    engine::GameObject* holder(size_t i) const;

  private:
    engine::Routine IE_TruckDeliversRubbish();
    // A stop of the truck: brakes, idle, the pile tipped out and its impact.
    engine::Routine IE_BrakeAndDrop(int pile, float x, const char* dropSound);
    engine::Routine IE_GrabPile(engine::Vec3 p);
    engine::Routine IE_SmashPile(engine::Handle<engine::GameObject> pile);
    engine::Routine IE_CameraFollowsPile();
    engine::Routine IE_BeltSound();
    engine::Routine IE_WatchBeltClear();
    engine::Routine IE_NextPile();
    engine::Routine IE_MagnetFollowFinger();
    engine::Routine IE_UnloadMagnet();

    void SetTapInput(bool on);
    void MoveTruck(float x, float seconds, bool linear);
    void TurnWheels(float angle, float seconds, bool linear);
    engine::GameObject* DropPile(int index, float x, const char* dropSound);
    engine::GameObject* carriage() const;
    engine::GameObject* claw() const;
    void StopMagnetPulse();
    void SetFingerDownDetector(bool on);

    engine::Handle<UserInput> m_userInput;
    bool m_tapOn = false;
    bool m_magnetHandlersOn = false;
    int m_pileNumber = 1;
    bool m_beltClear = false;
    bool m_magnetBusy = false;
    bool m_magnetInputOn = false;
    engine::TweenHandle m_magnetPulse;
    std::array<bool, kPileSlots> m_handled{};
    std::array<bool, kPileSlots> m_delivered{};
};

}  // namespace game
