// The level manager of the garbage-truck drive ("village"): it places the truck, starts the music
// and the windmills, binds the forest road's zones to their set pieces, sends the truck to tapped
// rubbish boxes and ends the drive at the end trigger.
//
// The set pieces live in their own files as members of this class: the grass mat, the tree, the
// bridge, the crocodile, the purple dinosaur and the shack door (scene4_scenery.cpp), and the
// ambient sound zones (scene4_ambient.cpp).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/physics/collider2d.h"
#include "game/framework/scenery/trigger_controller.h"
#include "game/vehicles/lajiche_level.h"

namespace engine {
class BoxCollider;
}

namespace game {

class Car;
class DinoController_Others;
class LajicheController;
class Scene4Treasurebox;
class UserInput;

class Scene4Manager : public Scene4ManagerBase {
  public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;
    using Zones = std::vector<engine::Handle<TriggerController>>;

    // ---- tuning of the drive ----
    static constexpr engine::Vec3 kStartPosition{2.07f, -3.423f, 0};
    static constexpr float kBinApproach = -6.6f;  // the truck stops this far from a tapped box
    static constexpr float kDinoJumpDelay = 2;
    static constexpr float kHintSeconds = 5;
    static constexpr float kEndLeave = 2;
    static constexpr float kBounceCooldown = 2;
    static constexpr float kCrocodileCooldown = 5;
    static constexpr float kAmbientEntryLength = 1.513f;

    // ---- editor fields ----
    engine::Handle<LajicheController> m_lajiche;
    engine::Handle<TriggerController> m_CaodianCollider, m_BreakTree, m_OpenSlope, m_CloseSlope,
        m_BrokeBridge, m_Konglongtuiche, m_EndTrigger, m_OpenShackDoorTri, m_CrocodileTri, m_OpenTreasureBox,
        m_BoxcarMoveTri;
    Objects fengches;
    engine::Handle<engine::GameObject> shugen, caodian, qiaos, slopeCollider, playMudParticleTrigger;
    engine::Handle<engine::GameObject> konglongBox, shackButton;
    engine::Handle<engine::SkeletonAnimation> CrocodileAnimation;
    engine::Handle<Scene4Treasurebox> m_treasureBox;
    std::string NextLevel;
    Objects fingerGuides;
    Zones fingerGuideTriggers;
    engine::Handle<engine::SkeletonAnimation> m_shackDoor;
    engine::Handle<Car> boxCar;
    engine::Handle<DinoController_Others> boxCarPlayer;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Taps go through OnTap; the base's object click is not used here.
    void OnClickObject(engine::GameObject&) override {}

    // ---- taps ----
    void SetTapInput(bool on) override;
    void OnTap(const engine::TapEvent& tap);
    // Net tap subscriptions this manager holds (a balanced drive keeps exactly one).
    int tapSubscriptions() const { return m_tapSubscriptions; }
    // What a tapped name does. A name outside the table is a rubbish box.
    using TapHandler = void (Scene4Manager::*)(engine::GameObject& tapped);
    struct TapAction {
        std::string_view name;
        TapHandler handler;
    };
    static const std::array<TapAction, 4>& TapTable();
    static TapHandler FindTap(std::string_view name);

    // ---- scenery events ----
    // A cooled-down event may run again only strictly after `cooldown` seconds.
    static bool CooledDown(double now, double last, float cooldown) { return now - last > cooldown; }
    void BounceOnGrassMat();
    void BreakTree();
    void BreakBridge();
    void CrocodileAppear();
    void HideCrocodile();
    void StartDinoBoxPush();
    void StartDinoJump();
    void OpenShackDoor(bool playAnimation);
    bool shackDoorOpened() const { return m_shackDoorOpened; }
    // The dinosaur (skeleton on child 0 of the box) and the box's tap target (child 0 of child 1).
    engine::SkeletonAnimation* Dino() const;
    engine::BoxCollider* DinoBoxTapTarget() const;

    // ---- ambient zones ----
    enum class Ambient { RiverA, RiverB, Windmill, Waterfall };
    static constexpr size_t kAmbientCount = 4;
    static bool InAmbientZone(Ambient zone, engine::Vec3 truck);
    bool ambientActive(Ambient zone) const { return m_ambientActive[static_cast<size_t>(zone)]; }

    // ---- end ----
    void OnEndTrigger();
    void LeaveLevel();
    bool ended() const { return m_ended; }

  private:
    // start-up
    engine::Routine IE_LevelStart();
    void BindZones();
    void BindMud();
    void OnMud(engine::Collider2D& other, bool on);
    void TurnWindmills();

    // taps
    void TapShackButton(engine::GameObject& o);
    void TapTreasureBox(engine::GameObject& o);
    void TapRubbishBox(engine::GameObject& o);
    void TapDinoBox(engine::GameObject& o);
    void TapFirstBin(engine::GameObject& o);
    void OpenTreasureBox();
    void SendBoxCar();

    // scenery events
    engine::Routine IE_GrassMatBounce();
    engine::Routine IE_BridgeCollapse();
    engine::Routine IE_CrocodileSounds();
    engine::Routine IE_DinoBoxPush();
    engine::Routine IE_DinoJump();
    void SetCameraLookAhead(float x);

    // ambient zones
    engine::Routine IE_AmbientSoundZones();
    engine::Routine IE_AmbientSound(Ambient zone);

    UserInput* input() const;

    engine::Handle<UserInput> m_userInput;
    int m_tapSubscriptions = 0;
    double m_lastCrocodileTime = 0;
    double m_lastBounceTime = 0;
    bool m_shackDoorOpened = false;
    bool m_ended = false;
    std::array<bool, kAmbientCount> m_ambientActive{};
};

}  // namespace game
