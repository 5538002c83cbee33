// The level manager of the street-sweeper drive ("businesszone"): it places the sweeper, starts
// the music, turns the Ferris wheel, binds the street's zones to their set pieces, reacts to
// tapped scenery by name and ends the drive at the end trigger.
//
// The set pieces live in their own files as members of this class: walls, balloons, the bridge,
// the elevator, the spider, the lamps, the hint zones and the hard landing
// (scene2_street_props.cpp), the two suction windows (scene2_suction.cpp) and the ambient sound
// zones (scene2_ambient.cpp). All of them command the one sweeper; the last command wins.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/levelbase/base_scene_manager.h"
#include "game/framework/scenery/trigger_controller.h"

namespace game {

class SaodicheController;
class Scene2Xiangguo;
class Scene2Airship;
class FingerGuideManager;

class Scene2Manager : public BaseSceneManager {
  public:
    using Zones = std::vector<engine::Handle<TriggerController>>;
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    // ---- tuning of the drive ----
    static constexpr engine::Vec3 kStartPosition{-5.8179f, -2.6478f, 0};
    static constexpr float kBounceOffset = 2;
    static constexpr float kBounceSpeed = 4;
    static constexpr float kReverseRearm = 1.3f;
    static constexpr float kNearTap = 5;  // nearer taps wait kTapWait, farther ones a fixed step
    static constexpr float kTapWait = 0.4f;
    static constexpr float kHintSeconds = 5;
    static constexpr float kElevatorUp = 9.81f;
    static constexpr float kElevatorDown = -0.5f;
    static constexpr float kElevatorTime = 2;
    static constexpr int kFallenLayer = 15;
    static constexpr float kEndDriveOut = 0.3f;
    static constexpr float kEndLeave = 2.7f;
    static constexpr int kLampCount = 3;
    static constexpr size_t kAirshipZones = 4;
    static constexpr size_t kLeavesZones = 4;

    // ---- editor fields ----
    engine::Handle<SaodicheController> m_saodiche;
    engine::Handle<engine::GameObject> qiaos;
    engine::Handle<engine::GameObject> motianlun;
    Zones m_stopChaches, m_stopChaches_Reverse, m_qiqius;
    engine::Handle<TriggerController> m_qiaoTrigger, m_elevaterTrigger, m_elevaterTriggerDown,
        m_elevaterTriggerUp, m_dropXiangguoTri, m_EndTrigger;
    engine::Handle<TriggerController> m_LightsUpTri, m_LightsUpTri1, m_LightsUpTri2;
    engine::Handle<TriggerController> m_spiderLTri, m_spiderRTri, m_spiderLTri_Leave, m_hitGroundTri;
    engine::Handle<Scene2Xiangguo> m_xiangguo;
    Objects lights;
    engine::Handle<engine::GameObject> elevater;
    std::string NextLevel;
    engine::Handle<Scene2Airship> m_airship;
    Zones m_airshipTris;
    Zones m_saodiTris;
    engine::Handle<engine::GameObject> leaves;
    Objects fingerGuides;
    Zones guideTriggers;
    engine::Handle<engine::SkeletonAnimation> skel_Spider;
    engine::Handle<FingerGuideManager> m_guideManager;
    engine::Handle<engine::GameObject> busFingerGuide, spiderNetRoot, boardRoot;

    // ---- state (read by tests) ----
    bool m_spiderDown = false;
    bool m_elevatorDown = true;
    bool m_isSucking = false;
    bool m_rabbitSoundOn = false;
    bool m_ferrisSoundOn = false;
    // Which suction window owns the running absorb.
    enum class SuckWindow { None, Airship, Leaves };
    SuckWindow suckOwner() const { return m_suckOwner; }
    bool ended() const { return m_ended; }

    void Start() override;
    void OnClickObject(engine::GameObject& obj) override;

    // ---- taps ----
    // What a tapped name does: the handler and its argument. Names outside the table are not
    // for the sweeper: a tap on them changes nothing.
    using TapHandler = void (Scene2Manager::*)(engine::GameObject& tapped, int arg);
    struct TapAction {
        std::string_view name;
        TapHandler handler;
        int arg;
    };
    static const std::array<TapAction, 11>& TapTable();
    static const TapAction* FindTap(std::string_view name);

    // ---- street set pieces ----
    void OnStopWall() { HitWall(-kBounceOffset); }
    void OnReverseStopWall(TriggerController& wall);
    void FlyBalloon(TriggerController& balloon);
    void BreakBridge();
    void RideElevator();
    void LeaveElevator();
    void MoveElevator(int down);
    void SpiderDown();
    void SpiderUp();
    void LightUpLamp(int i);
    void DropCone();
    void OnHitGround();
    void OnBusGuideZone(engine::GameObject& zone, engine::Collider2D& other);
    void OnSpiderNetGuideZone(engine::GameObject& zone, engine::Collider2D& other);
    void OnBoardGuideZone(engine::GameObject& zone, engine::Collider2D& other);
    void ShowFirstGuide();

    // ---- suction windows ----
    void SetAirshipSuck(int on);
    void SetLeavesSuck(int on);
    void OpenLeavesWindow();

    // ---- ambient zones ----
    static bool InRabbitZone(engine::Vec3 p);
    static bool InFerrisZone(engine::Vec3 p);

    // ---- end ----
    void OnEndTrigger();
    void DriveOut();
    void LeaveLevel();

  private:
    // start-up
    void BindZones();
    void BindSuctionZones();
    void TurnFerrisWheel();

    // taps
    engine::Routine IE_ClickObject(engine::Handle<engine::GameObject> obj);
    void TapDirt(engine::GameObject& o, int guided);
    void TapWallObject(engine::GameObject& o, int bounceWasher);
    void TapBus(engine::GameObject& o, int);
    void TapCone(engine::GameObject& o, int);
    void TapSpider(engine::GameObject& o, int);

    // street set pieces
    void HitWall(float offset);
    engine::Routine IE_HitWallBounce(float offset);
    void BurstBalloon(engine::Handle<engine::GameObject> balloon);
    engine::Routine IE_BridgeBreak();
    void TweenElevator(float y, bool fixedStep, std::function<void()> done);
    void PlaySpiderLandSound();
    void OnLandingCrash(engine::GameObject& sweeper, const engine::Collision2D&);
    void PulseOnce(engine::Handle<engine::GameObject>& root, engine::Collider2D& other);

    // suction windows
    bool OpenWindow(SuckWindow window, bool ready, const char* watcher);
    void CloseWindow();
    void EndWindow(SuckWindow window, bool ending2);
    engine::Routine IE_SuckAirshipRubbish();
    engine::Routine IE_SuckLeaves();

    // ambient zones
    engine::Routine IE_FerrisWheelPass();
    engine::Routine IE_RabbitSound();
    engine::Routine IE_FerrisWheelSound();

    float SweeperX() const;

    SuckWindow m_suckOwner = SuckWindow::None;
    bool m_ended = false;
    engine::TweenHandle m_elevatorTween;
    engine::RoutineHandle m_firstHint;
};

}  // namespace game
