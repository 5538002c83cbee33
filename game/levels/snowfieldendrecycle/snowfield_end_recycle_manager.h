// The paper-pulping game of the snowfield ("snowfieldendrecycle"). Cardboard boxes drop into a pot
// of water and fall apart into floating pieces that dissolve; the child stirs by circling a finger
// clockwise around the paddle until three turns are done, while the water turns from blue to pulp
// brown. Then the pulp pours out onto the filters, the belts carry the paper sheets along for a
// rinse with the water shooter, and the child cranks the spool wheel, which runs the belts while it
// turns and winds the paper onto the roll. The game finishes once, when the last sheet has left or
// the wheel is full, whichever comes first: the celebration, then "title".
#pragma once
#include <string>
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
#include "game/levels/common/water_shooter.h"
#include "game/levels/snowfieldendrecycle/roll_wheel.h"
#include "game/vehicles/user_input.h"

namespace game {

class SnowfieldEndRecycleManager : public BaseSceneEndManager {
  public:
    static constexpr float kStirDegrees = 1080;
    static constexpr engine::Color kWaterStart{107 / 255.0f, 225 / 255.0f, 232 / 255.0f, 1};
    static constexpr engine::Color kWaterEnd{148 / 255.0f, 108 / 255.0f, 56 / 255.0f, 1};
    static constexpr engine::Color kBubbleBase{171 / 255.0f, 145 / 255.0f, 108 / 255.0f, 1};
    static constexpr engine::Color kPaperWhite{1, 250 / 255.0f, 223 / 255.0f, 1};
    static constexpr const char* kBuoyancyName = "BuoyancyEffector";
    static constexpr const char* kInteractiveTag = "Interactive";
    static constexpr const char* kShooterName = "Shooter";
    static constexpr const char* kRollWheelName = "RollWheel";
    static constexpr const char* kEnterZone = "Enter";
    static constexpr const char* kWhiteZone = "TurnWhite";
    static constexpr const char* kExitZone = "Exit";
    static constexpr const char* kWhiteName = "White";
    static constexpr const char* kFinishedName = "Finised";
    static constexpr const char* kBeltWheelsId = "SnowfieldBeltWheels";
    static constexpr float kCrankRadius = 300;  // screen pixels around the wheel
    static constexpr float kRinseSpeed = 2;
    static constexpr float kCrankSpeed = 2.5f;
    static constexpr float kWheelPeriod = 1.25f;
    static constexpr float kRinseTime = 12;
    static constexpr int kPaddleHint = 0, kShooterHint = 1, kWheelHint = 2;

    // ---- editor fields ----
    engine::Handle<FingerGuideManager> m_fingerGuideMgr;  // 0 the paddle, 1 the shooter, 2 the wheel
    engine::Handle<RollWheel> m_rollWheel;
    float rollWheelPtEmission = 20;
    std::vector<engine::Handle<engine::GameObject>> boxes;
    std::vector<engine::Handle<engine::GameObject>> paperPieces;
    engine::Handle<engine::GameObject> stirFan;
    engine::Handle<WaterShooter> m_waterShooter;
    engine::Handle<engine::SurfaceEffector2D> surfaceA;
    float rotateSpeed = 0;
    engine::Handle<engine::GameObject> waterAudioTrigger;
    engine::Handle<engine::SkeletonAnimation> skel_waterInPot;
    engine::Handle<engine::SkeletonAnimation> skel_Roller;
    engine::Handle<engine::SkeletonAnimation> skel_outFlowWater;
    engine::Handle<engine::SkeletonAnimation> skel_outFlowWaterDroped;
    std::vector<engine::Handle<engine::SkeletonAnimation>> skel_filters;
    engine::Handle<engine::ParticleSystem> bubble;
    engine::Handle<engine::ParticleSystem> paperDot;
    engine::Handle<engine::ParticleSystem> shooterPowder;
    std::vector<engine::Handle<engine::GameObject>> transforWheelsA;
    std::vector<engine::Handle<engine::GameObject>> transforWheelsB;
    std::vector<engine::Handle<engine::GameObject>> instruments;

    // ---- state ----
    bool isDragging = false;
    bool isCalm = true;
    engine::Vec3 lastDirection{};
    float stirDegreesLeft = kStirDegrees;
    bool pulpStarted = false;
    std::vector<engine::Handle<engine::GameObject>> boxPieces;
    float rollAngle = 0;
    float rollCrossZ = 0;
    bool finished() const { return m_finished; }
    int outflowStep() const { return m_outflowStep; }

    // The unsigned angle in degrees between two vectors; 0 when either is zero.
    static float AngleBetween(engine::Vec3 a, engine::Vec3 b);
    // The z of a × b (below 0: b lies clockwise of a on screen), 0 for parallel vectors.
    static float TurnSense(engine::Vec3 a, engine::Vec3 b);
    // The water colour with this many degrees still to stir.
    static engine::Color WaterColour(float degreesLeft);
    static engine::Color BubbleColour(float degreesLeft);

    void OnStirDrag(const engine::DragEvent& e);
    void SetBubbleRate(float rate);
    void StartPulpOutflow();
    void FadeRandomBoxPiece();
    void ReleasePaper(engine::GameObject& box);
    void SetWheelsTurning(const std::vector<engine::Handle<engine::GameObject>>& wheels, bool on,
                          engine::SurfaceEffector2D* effector, float speed);
    void SetConveyorRunning(bool on);
    void SetConveyorSound(bool on);
    void OnShooterDrag(const engine::DragEvent& e);
    void OnShooterFingerDown(const engine::FingerEvent& e);
    void OnRollWheelDrag(const engine::DragEvent& e);
    void OnPaperTrigger(engine::GameObject& sheet, engine::Collider2D& other);
    void StopRollSounds();
    bool AllPaperFinished() const;
    void FinishGame();
    void BackToTitle();

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine IE_ShowBoxes();
    engine::Routine IE_FadeBoxes();
    engine::Routine IE_PulpOutflow();
    void OnBoxInWater(engine::GameObject& box, engine::Collider2D& other);
    void OnWaterSplash(engine::GameObject& own, engine::Collider2D& other);
    void FadePiece(engine::GameObject& piece, bool hideAfter);
    void ShowGuideAfter(int index, float seconds);
    void HideGuide(int index);
    engine::Vec2 ScreenPointOf(const engine::GameObject& obj) const;

    engine::Handle<UserInput> m_userInput;
    bool m_finished = false;
    int m_outflowStep = 0;
};

}  // namespace game
