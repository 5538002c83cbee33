// The level manager of the ruins drive ("buildingruins") with the hammer vehicle: it places the
// vehicle, wires the road's zones, shows the finger hints as their areas come into view, turns a
// tap on one of eight named pieces of scenery into a drive up to it and a hammer strike (or the
// lift ride for the lever), sends the debris loader once, and ends the drive at the end trigger.
//
// The set pieces live in their own files as members of this class: taps and strikes
// (scene3_tap_strikes.cpp), the smashed obstacles, alarm, lamps, conveyor belt, bump zones, bridge
// drop and end loader (scene3_road_events.cpp), and the lift (scene3_lift.cpp).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/scenery/trigger_controller.h"
#include "game/vehicles/chuiche_level.h"

namespace engine {
struct Collision2D;
}

namespace game {

class ChuicheController;
class ChancheController;

class Scene3Manager : public Scene3ManagerBase {
  public:
    using Zones = std::vector<engine::Handle<TriggerController>>;
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    // What a strike does to its target, one per stage operation of the crash object.
    enum class StrikeKind : int { Stone, GemRock, Tower, BuildingA, BuildingB, BuildingC };

    // ---- tuning of the drive ----
    static constexpr engine::Vec3 kStartPosition{-2.5f, 0.0956f, 0};
    static constexpr float kMaxTapAbove = 9;  // a target higher above the vehicle than this is out of reach
    static constexpr float kNearTap = 8;      // nearer taps wait kTapWait, farther ones a fixed step
    static constexpr float kTapWait = 0.4f;
    static constexpr float kArrivePoll = 0.2f;
    static constexpr float kStrikeTimeout = 8;  // a strike whose drive never arrives gives up after this
    static constexpr float kStrikeReach =
        0.5f;  // a drive that stopped farther from its x than this did not arrive
    static constexpr float kSteerBackAfterStrike = 0.5f;
    static constexpr float kStatueFirstX = 125.72f, kStatueStep = 1.5f;
    static constexpr float kLeverX = 70.6f;
    // The loader starts out of the picture right of the rubble, in the back lane of the lower road.
    static constexpr float kLoaderLaneY = -27.34f;
    static constexpr engine::Vec3 kStatueDebrisStart{154, kLoaderLaneY, 0},
        kLampDebrisStart{121, kLoaderLaneY, 0}, kBrickDebrisStart{160, kLoaderLaneY, 0};
    static constexpr int kGuideCount = 8;
    // Lift, belt, bump zones and smashed pieces.
    static constexpr float kLiftDownY = -23.29f, kLiftUpY = 4.14f, kLiftTime = 6;
    static constexpr float kLeverDown = -135, kLeverUp = -32;
    static constexpr float kBeltStep = 0.014f;
    static constexpr float kBumpOffset = 2, kBumpSpeed = 4;
    static constexpr float kSmashForce = 100;
    static constexpr float kPieceAngularDrag = 3;
    static constexpr int kViaductPassLayer = 15, kViaductSolidLayer = 0;

    // ---- editor fields ----
    engine::Handle<ChuicheController> m_car;
    engine::Handle<engine::MeshRenderer> chuansongdai1, chuansongdai2;
    engine::Handle<TriggerController> m_EndTrigger, m_ElevaterReturnTri, m_pillarBrickEnableColliderTri,
        m_stopChaches_Reverse, m_dropFromBridge, m_chancheTri;
    engine::Handle<engine::GameObject> elevater, elevaterController, gaojiaDridge;
    Zones woodTris, brickTris, brick2Tris, pillarBrickTris, lightTris, m_stopChaches_Reverses;
    engine::Handle<engine::GameObject> alarmCollision, guidaoCollision;
    Objects woodRoot;
    std::vector<engine::Handle<engine::SpriteRenderer>> lights;
    engine::Handle<engine::PolygonCollider2D> caveCollider, pillarBrickCollider;
    engine::Handle<engine::GameObject> brick, brick2, pillarBrick;
    engine::Handle<engine::GameObject> _light;
    std::string NextLevel;
    Objects gears;
    engine::Handle<engine::GameObject> diaosuSuipian, brokenLightSuipian;
    engine::Handle<ChancheController> m_chanche, m_chancheEnd;
    Objects m_fingerGuides, m_fingerVisibleRange;

    // ---- state (read by tests) ----
    float beltOffset = 0;
    bool chuansongdaiMove = false;
    float statueStrikeX = kStatueFirstX;
    bool loaderCalled = false;
    int statueStrikes = 0, towerStrikes = 0, lightStrikes = 0;
    bool ended() const { return m_ended; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnClickObject(engine::GameObject& obj) override;

    // ---- taps and strikes ----
    void ShowFingerGuide(int k);
    engine::Routine IE_TapTarget(engine::Handle<engine::GameObject> target);
    engine::Routine IE_Strike(engine::Handle<engine::GameObject> target, StrikeKind kind, float driveX);
    engine::Routine IE_LoaderClearsDebris(engine::Handle<engine::GameObject> debris, engine::Vec3 start);
    void OnEndTrigger();
    void DriveOut();
    void FinishLevel();
    // The drive-to x of the next strike on the tapped object of that name (0 for a name not listed).
    float StrikeX(std::string_view name) const;

    // ---- road events ----
    void SmashWood();
    void SmashBrickWall();
    void SmashCaveWall();
    void SmashPillarDoor();
    void OnPillarDoorApproach();
    void MakeViaductSolid();
    void OnAlarmEnter(engine::GameObject&, engine::Collider2D&);
    void OnAlarmExit(engine::GameObject&, engine::Collider2D&);
    void OnLightZoneEnter(int i);
    void OnConveyorEnter(engine::GameObject&, engine::Collider2D&);
    void OnConveyorExit(engine::GameObject&, engine::Collider2D&);
    void OnBumpForwardZone();
    void OnBumpBackZone();
    void OnDropFromBridge();
    void OnLandingCrash(engine::GameObject& own, const engine::Collision2D& c);
    void OnEndLoaderZoneEnter(engine::GameObject& zone, engine::Collider2D& other);

    // ---- lift ----
    void OnLiftReturnZone() { canReturnBack = true; }
    void RideElevatorUp() override;
    // True: the vehicle drives onto the lift and rides down; false: the lever swings back.
    void SetElevatorLever(bool down) override;

  private:
    using TapHandler = void (Scene3Manager::*)(engine::GameObject& target, int arg);
    struct TapAction {
        std::string_view name;
        int guide;
        TapHandler handler;
        int arg;
        float driveX;  // where the vehicle stops to strike; 0: moves with the strikes (statue, tower)
    };
    static const std::array<TapAction, kGuideCount>& TapTable();
    static const TapAction* FindTap(std::string_view name);
    void TapLever(engine::GameObject& target, int);
    void TapStrike(engine::GameObject& target, int kind);
    void RemoveGuide(int k);
    void RunStage(engine::GameObject& target, StrikeKind kind);
    void SetSteering(bool on);

    void Wire();
    void ArmHammer(const Zones& zones, size_t i, int ready);
    void Disarm(const Zones& zones, size_t i);
    // Every child but the last becomes a flying piece (`vanishAtOrBelow`: the random value up to which a
    // piece fades away; `existingBody`: the pieces carry a body of their own); the last is shown.
    void BurstChildren(engine::GameObject& root, float vanishAtOrBelow, bool existingBody);
    void PushPiece(engine::GameObject& piece, bool existingBody, bool vanish);
    void SetViaductLayer(int layer);
    engine::Routine IE_AlarmBlink();
    engine::Routine IE_ConveyorSound();
    engine::Routine IE_BumpBack(float offset);
    engine::Routine IE_RideLiftDown();
    void TurnGears(float degrees);
    void RideLift(float y, bool resetArrival);

    bool IsCarCollider(const engine::Collider2D& c) const;
    // Counts the vehicle's colliders in a relay zone; true when this one is its first in or last out.
    bool CountCarCollider(const engine::Collider2D& c, int& inside, bool entering) const;

    bool m_ended = false;
    int m_alarmInside = 0, m_conveyorInside = 0;
    bool m_woodSmashed = false, m_brickSmashed = false, m_caveSmashed = false, m_pillarSmashed = false;
};

}  // namespace game
