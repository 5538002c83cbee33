// The steel works of the ruins level ("buildingruinsendrecycle"). The child carries every steel
// part into the pot (several fingers may carry several parts), closes the lid by pulling it down
// or tapping it, and the steel melts and is poured; a robot arm fills the mould, the press pushes
// steel sticks out along the belt, the child cuts each one with the button and may cool them
// with the water cannon. The cut made once the mould is empty ends the game: the celebration,
// then "title".
//
// A part counts as in the pot when it is let go over the pot's zone (its own collider is off
// while it is carried, so no zone is ever entered then); the melt starts once however many
// fingers reach the lid, and only one finger pulls the lid at a time.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/framework/levelbase/base_scene_end_manager.h"
#include "game/levels/common/wheel_group.h"

namespace game {

class SteelPart;
class UserInput;
class WaterShooter;

class BuildingRuinRecycleManager : public BaseSceneEndManager {
  public:
    static constexpr int kPartsHint = 0, kLidHint = 1, kCutHint = 2, kWaterTapHint = 3;
    static constexpr const char* kInteractive = "Interactive";
    static constexpr const char* kUntagged = "Untagged";
    static constexpr const char* kLidName = "PotLid";
    static constexpr const char* kWaterTapName = "水龙头";
    static constexpr const char* kStickTag = "RecycleBox";
    static constexpr engine::Vec3 kHeapHome{-23.36f, 3.66f, 0};
    static constexpr float kPotX = -15.5f;
    static constexpr float kCarryLerp = 0.7f;
    static constexpr int kHeldOrder = -17, kInPotOrder = -47;
    static constexpr float kLidSeated = 0.01f;
    static constexpr float kStubMax = 4.52f, kStickMax = 5.77f, kStubAfterCut = 4.1f;
    static constexpr float kMouldLength = 9.8f;
    static constexpr float kGrowPerFill = 20;  // stick length per unit of fill
    static constexpr float kRearmDelay = 1.2f;
    static constexpr float kBackToTitleAfter = 6;
    static constexpr float kTitleLoadDelay = 4;
    static constexpr float kMinStickLength = 0.05f;  // a body is never made thinner than this

    // ---- editor fields ----
    engine::Handle<FingerGuideManager> m_fingerGuideMgr;  // 0 parts, 1 lid, 2 cut button, 3 water tap
    engine::Handle<engine::GameObject> hand;              // child 0: the joint, whose child 0 is the ladle
    engine::Handle<WaterShooter> m_waterShooter;
    engine::Handle<engine::GameObject> button;  // child 0: its visual
    engine::Handle<engine::SkeletonAnimation> skel_steelWaterInPot;
    engine::Handle<engine::SkeletonAnimation> skel_steelWaterBubble;
    engine::Handle<engine::SkeletonAnimation> skel_steelWater;
    engine::Handle<engine::SkeletonAnimation> skel_steelWaterDump;
    std::vector<engine::Handle<SteelPart>> steelParts;
    engine::Handle<engine::SkeletonAnimation> skel_heatStick;
    engine::Handle<engine::Collider2D> col_Pot;
    engine::Handle<engine::ParticleSystem> fireDot;
    engine::Handle<engine::ParticleSystem> pressSteelFX;
    engine::Handle<engine::SkeletonAnimation> skel_steelWaterInModel;
    engine::Handle<engine::GameObject> modelDoor;
    engine::Handle<engine::GameObject> cutter;
    engine::Handle<engine::SpriteRenderer> steelInModel;
    engine::Handle<engine::SpriteRenderer> steelStick_Last;
    engine::Handle<engine::SpriteRenderer> steelStick_New;
    std::vector<engine::Handle<engine::GameObject>> conveyorGaps;
    std::vector<engine::Handle<engine::GameObject>> wheels;
    std::vector<engine::Handle<engine::GameObject>> instruments;
    std::vector<engine::Handle<engine::GameObject>> modelWheels;
    std::vector<engine::Handle<engine::GameObject>> compressWheels;
    engine::Vec2 lidDragRange{};  // x: the lid's y on the pot, y: the highest y it can be pulled to

    // ---- run-time state ----
    bool isPressing = false;
    bool isGameOver = false;
    float fillAmount = 0;
    float fillStep = 0.001f;
    engine::Handle<engine::SpriteRenderer> currentStick;
    float stubLength = 0;
    float stickLength = 0;
    engine::Handle<UserInput> userInput;
    engine::Handle<engine::GameObject> potLid;
    bool isAiming = false;
    float mouldSteelLength = kMouldLength;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // ---- the pot ----
    void OnFingerDown(const engine::FingerEvent& e);
    void DropPart(engine::GameObject& part, bool untag);
    void ArmLidInput();
    void OnLidFingerDown(const engine::FingerEvent& e);
    void OnLidTap(const engine::TapEvent& tap);
    // Over the pot's zone now, or told so by the zone.
    bool InPot(const SteelPart& part) const;
    bool meltStarted() const { return m_meltStarted; }
    int meltRuns() const { return m_meltRuns; }
    bool lidInputArmed() const { return m_lidInputArmed; }

    // ---- casting, pressing, cutting ----
    void StartCasting();
    void UpdatePress(float fill);
    void SetWheelsRunning(WheelGroup group, bool on);
    void SetConveyorSound(bool on);
    void OnShooterDrag(const engine::DragEvent& drag);
    void OnWaterTapFingerDown(const engine::FingerEvent& e);
    void OnCutButton(engine::GameObject& button);
    void RearmCutButton();
    void OnStickOnBelt(engine::GameObject& stick, const engine::Collision2D& c);
    void OnLastStickOnBelt(engine::GameObject& stick, const engine::Collision2D& c);
    void OnStickLanded(engine::GameObject& stick, const engine::Collision2D& c);
    void BackToTitle();
    bool cutButtonArmed() const;
    int castRuns() const { return m_castRuns; }

  private:
    engine::Routine IE_DragPart(engine::Handle<SteelPart> part, int finger);
    engine::Routine IE_DragLid(engine::Handle<engine::GameObject> lid, int finger);
    engine::Routine IE_Melt();
    engine::Routine IE_Cast();
    engine::Routine IE_ConveyorSound();
    engine::Routine IE_Cut();

    void StartMelt();
    void SetLidHandlers(bool on);
    void SetShooterHandlers(bool on);
    void SetCutButton(bool on);
    void LoosenStick(engine::SpriteRenderer& stick, engine::Color cooled, float coolDelay);
    engine::SpriteRenderer* NewStick();
    void ShowHintAfter(int index, float seconds);
    void ShowHint(int index);
    void HideHint(int index);

    bool m_partHandlerOn = false;
    bool m_lidInputArmed = false;
    bool m_lidHandlersOn = false;
    bool m_lidDragging = false;
    bool m_meltStarted = false;
    int m_meltRuns = 0;
    int m_castRuns = 0;
    bool m_shooterHandlersOn = false;
    bool m_cutListening = false;
};

}  // namespace game
