// The level manager of the scrap-yard forklift drive ("cardump"): it places the forklift, wires the
// road's zones and relays, bounces the forklift back from barriers that are still up, shows the
// finger hints, reacts to tapped scenery by name and ends the drive at the end trigger.
//
// The set pieces live in their own files as members of this class: stone doors, lifts and bridges
// (scene1_doors_lifts.cpp), the raptor rescue and the tow truck (scene1_rescue_tow.cpp), and the
// tyres and the wooden box (scene1_tyres_box.cpp). All of them command the one forklift; the last
// command given to it wins.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/levelbase/base_scene_manager.h"
#include "game/framework/scenery/trigger_controller.h"

namespace game {

class ChacheController;
class Car;

class Scene1Manager : public BaseSceneManager {
  public:
    using Zones = std::vector<engine::Handle<TriggerController>>;
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    // ---- tuning of the drive ----
    static constexpr engine::Vec3 kStartPosition{-4.23f, -2.08f, 0};
    static constexpr float kBounceOffset = 2;
    static constexpr float kBounceSpeed = 4;
    static constexpr float kNearTap = 8;  // nearer taps wait kTapWait, farther ones a fixed step
    static constexpr float kTapWait = 0.4f;
    static constexpr float kHintSeconds = 5;
    static constexpr float kRaptorCryGate = 3;
    static constexpr int kGuideCount = 11;
    // Guide zone k shows guide kGuideOfZone[k].
    static constexpr std::array<int, 9> kGuideOfZone{0, 3, 8, 1, 6, 7, 5, 9, 10};

    // ---- editor fields ----
    engine::Handle<ChacheController> m_chache;
    engine::Handle<Car> m_tuoche;
    engine::Handle<engine::GameObject> car1, car2;
    engine::Handle<engine::GameObject> tuocheBody;
    engine::Handle<engine::SkeletonAnimation> m_xunmenglong;
    Zones m_stopChaches, m_stopChaches_Reverse, m_stopChaches_NoSound, m_stopChaches_Reverse_NoSound;
    Zones m_repairPinkBridge;
    engine::Handle<TriggerController> m_elevaterTurnUp, m_diaocheTurnDown, m_suiqiaoTri, m_fallFromSuiqiaoTri,
        m_setCanOpenDoorTri, m_EndTrigger;
    engine::Handle<engine::PolygonCollider2D> col_lajishan, col_bigBox;
    engine::Handle<engine::GameObject> elevater_Pink, elevater_PinkSwitch, elevater_Diaoche;
    engine::Handle<engine::GameObject> shengjiangti, shengjiangti_Box;
    Objects shimens, pinkBridges;
    engine::Handle<engine::GameObject> suiqiao;
    engine::Handle<engine::GameObject> luntaiRig, luntaiRig1, luntaiRig3;
    std::string NextLevel;
    Objects fingerGuides;
    Zones guideTriggers;
    engine::Handle<engine::GameObject> hallAudioTrigger, elevaterTrigger, xunmenglongHelpTrigger,
        dropCarTrigger;
    // The raptor rescue's stops: its seat on the fork (fork-local), where it lands and where it runs to.
    engine::Vec3 raptorForkSeat{7.4f, -0.645f, 0}, raptorLanding{206.8f, 15.68f, 0},
        raptorRunTo{187.2f, 14.73f, 0};

    // ---- state (read by tests) ----
    bool m_forkliftOnTruck = false;
    bool m_pinkBridgeRepaired = false;
    bool m_doorsLocked = false;
    engine::Handle<engine::GameObject> m_towedCar;
    float m_lastRaptorCryTime = -1000;
    bool bridgeCollapsed() const { return m_bridgeCollapsed; }
    bool ended() const { return m_ended; }
    bool hintRunning(int guide) const;

    void Awake() override;
    void Start() override;
    void OnClickObject(engine::GameObject& obj) override;

    // ---- flow ----
    void OnHallEnter(engine::GameObject&, engine::Collider2D& other);
    void OnHallExit(engine::GameObject&, engine::Collider2D& other);
    void OnStopTrigger() { Bounce(-kBounceOffset, true); }
    void OnStopTriggerReverse() { Bounce(kBounceOffset, true); }
    void OnStopTriggerNoSound() { Bounce(-kBounceOffset, false); }
    void OnStopTriggerReverseNoSound() { Bounce(kBounceOffset, false); }
    void OnGuideTrigger(int zone);
    void OnEndTrigger();
    void DriveOut();
    void LeaveLevel();

    // ---- doors, lifts and bridges ----
    void OpenStoneDoor(int i);
    void ElevatorPinkDown();
    void ElevatorPinkUp();
    void SendPinkLiftDown();
    void OnElevatorTurnUp();
    void OnElevatorTriggerEnter(engine::GameObject&, engine::Collider2D& other);
    void OnCraneTurnDown();
    void StartLiftRide();
    void RepairPinkBridge();
    void OnBrokenBridge();
    void CollapseBridge();
    void OnFallFromBrokenBridge();
    void OnFallCrash(engine::GameObject& own, const engine::Collision2D& c);
    void OnSetCanOpenDoor() { m_doorsLocked = false; }

    // ---- raptor and tow truck ----
    void OnRaptorHelpEnter(engine::GameObject&, engine::Collider2D& other);
    void OnDropCarEnter(engine::GameObject&, engine::Collider2D& other);

    // ---- tyres and box ----
    engine::Routine IE_CameraPeek(float duration);

  private:
    static bool IsForklift(const engine::Collider2D& c) { return c.gameObject().name() == "Chache"; }
    void Wire();
    void Bounce(float offset, bool withSound);
    engine::Routine IE_HitWallBounce(float offset);
    engine::Routine IE_ClickObject(engine::Handle<engine::GameObject> obj);
    void Dispatch(engine::GameObject& obj);
    void Deactivate(const Zones& zones, size_t i);
    void RemoveGuide(int g);
    float ForkliftX() const;
    static void SwitchPickOff(engine::GameObject& obj) { SwitchPick(obj, false); }
    static void SwitchPick(engine::GameObject& obj, bool on);
    // What a tap's reaction does when the forklift's drive to it gives up: the tapped object can be
    // tapped again and the child steers again; nothing of the reaction runs.
    std::function<void()> TapGivenBack(engine::GameObject* tapped);

    // doors, lifts and bridges
    void TapDoor(engine::GameObject& door, int i);
    void TapLever();
    engine::TweenHandle MovePinkLift(float y, std::function<void()> then = {});
    engine::Routine IE_LiftRide();
    engine::Routine IE_BridgeCollapse();

    // raptor and tow truck
    engine::Routine IE_RaptorIdleBlink();
    engine::Routine IE_RescueRaptor();
    void TapRaptor(engine::GameObject& target);
    void TapBrokenCar(engine::GameObject& target, int which);
    engine::Routine IE_TowTruckSequence(float approachX, float clearX);
    // What every phase of the tow works on; the sequence checks it before each phase.
    struct Tow {
        engine::Handle<ChacheController> fork;
        engine::Handle<Car> truck;
        engine::Handle<engine::GameObject> car, tailgate;
        float approachX = 0, clearX = 0;
        bool live() const;
    };
    using TowPhase = engine::Routine (Scene1Manager::*)(Tow);
    engine::Routine TowSettle(Tow t);
    engine::Routine TowApproachTheCar(Tow t);
    engine::Routine TowLiftTheCar(Tow t);
    engine::Routine TowLookAhead(Tow t);
    engine::Routine TowTruckBacksIn(Tow t);
    engine::Routine TowTruckStops(Tow t);
    engine::Routine TowEngineWaits(Tow t);
    engine::Routine TowOpenTailgate(Tow t);
    engine::Routine TowBrakeAtTruck(Tow t);
    engine::Routine TowDropCarOnTruck(Tow t);
    engine::Routine TowCloseUp(Tow t);
    engine::Routine TowTruckLeaves(Tow t);
    engine::Routine TowTruckGone(Tow t);
    void SetTruckBodyCollider(bool on);
    void PlayOnceThen(engine::SkeletonAnimation& s, const char* once, const char* then);

    // tyres and box
    void TapTyre(engine::GameObject& tyre, int which);
    engine::Routine IE_TyreThrow(engine::Handle<engine::GameObject> tyre, int which);
    void TapBox(engine::GameObject& box);
    engine::Routine IE_BoxLift(engine::Handle<engine::GameObject> box);

    std::vector<engine::RoutineHandle> m_hintRoutines;
    engine::TweenHandle m_pinkLiftTween, m_craneTween;
    bool m_bridgeCollapsed = false;
    bool m_ended = false;
    bool m_towRunning = false;
    bool m_fallCrashArmed = false;
    uint64_t m_boxDrive = 0, m_boxArrived = 0, m_boxGaveUp = 0;
};

}  // namespace game
