// The scrap-car press ("cardumpend"): the big claw carries the car chosen on the tower to the
// table, the child taps its parts off one by one (the small claw carries lights, cover and
// engine away, one part at a time, and queues the latest part tapped while busy), then the big
// claw carries the stripped car under the press, a press button slides in, and its tap crushes
// the car, throws the shards and loads `nextSceneName`.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/gesture_events.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_handle.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class Scene1Car;
class UserInput;

class Scene1EndManager : public BaseSceneEndManager {
  public:
    static constexpr float kCameraSize = 7.68f;
    static constexpr float kWheelPressDelay = 3;  // after the last wheel drops
    static constexpr float kOtherPressDelay = 6;  // after the last light or the engine
    static constexpr float kPartLifetime = 25;    // a handled part is destroyed this long after its tap
    static constexpr const char* kConveyorName = "传送带";
    static constexpr const char* kWheel = "轮子";
    static constexpr const char* kLightRight = "灯R";
    static constexpr const char* kLightLeft = "灯L";
    static constexpr const char* kCover = "引擎盖";
    static constexpr const char* kEngine = "引擎";

    // ---- editor fields ----
    engine::Handle<engine::GameObject> pressMachineUp;
    std::vector<engine::Handle<engine::GameObject>> wheels;
    std::vector<engine::Handle<engine::GameObject>> instruments;
    std::vector<engine::Handle<engine::GameObject>> pointers;
    engine::Handle<engine::GameObject> grasps;
    engine::Handle<engine::GameObject> smallGrasps;
    engine::Handle<engine::GameObject> pressCarBtn;
    engine::Handle<engine::GameObject> suipian;
    std::vector<engine::Handle<engine::SpriteRenderer>> suipianNeedChangeColor;
    std::vector<engine::Color> carSuipianColor;
    engine::Handle<engine::SkeletonAnimation> skel_machineOil;
    engine::Handle<engine::GameObject> hopper;
    engine::Handle<engine::SpriteRenderer> rightArm;

    void Start() override;
    void OnDestroy() override;

    // ---- flow and pressing ----
    void SetChosenCar(engine::GameObject& car, int colourIndex);
    void BeginDismantling();
    // The press phase, once per scene however often the car is found stripped.
    void ShowPressButton(float delay);
    void OnClick(engine::GameObject& button);
    void StartPress();
    void PulsePressButton();

    // ---- stripping ----
    void OnTapPart(const engine::TapEvent& tap);
    // Reacts to a part by its name; false for anything that is not an unhandled part.
    bool DismantlePart(engine::GameObject& part);
    void SetRightArmOrder(int order);
    static void PlayLightSound();

    engine::GameObject* chosenCar() const { return m_chosenCar.get(); }
    bool graspBusy() const { return m_graspBusy; }
    engine::GameObject* pendingPart() const { return m_pendingPart.get(); }

  private:
    engine::Routine IE_CarryCarToTable(float tableY);
    // The claw's carry of the chosen car: down to `grabY`, grip, up, across with the camera to
    // `cameraX` (carriage to `carriageX`), down to `dropY`, let go.
    engine::Routine IE_CarryChosenCar(float grabY, float cameraX, float carriageX, float dropY);
    engine::Routine IE_ShowPressButton(float delay);
    engine::Routine IE_CarryCarToPress();
    engine::Routine IE_PressCarAndFinish();
    engine::Routine IE_ScatterShards(int side);
    engine::Routine IE_SmallGraspRemovePart(engine::Handle<engine::GameObject> part, engine::Vec3 offset);

    enum class JawPose { Open, Closed, Rest };
    void SetJaws(JawPose pose);
    engine::GameObject* clawHead() const;
    Scene1Car* car() const;
    void MoveClawHead(float y, float seconds);
    void CarryOnCamera(float cameraX, float carriageX);
    void DismantleWheel(engine::GameObject& wheel);
    void DismantleLight(engine::GameObject& light, bool right);
    void DismantleCover(engine::GameObject& cover);
    void DismantleEngine(engine::GameObject& engine);
    void OnCoverOpened(engine::Handle<engine::GameObject> cover);
    void RunOil();
    void PartHandledCommonEnd(engine::GameObject& part);
    void PlayWeld();

    engine::Handle<UserInput> m_userInput;
    engine::Handle<engine::GameObject> m_chosenCar;
    engine::TweenHandle m_pressButtonTween;
    bool m_graspBusy = false;
    engine::Handle<engine::GameObject> m_pendingPart;
    bool m_pressPhaseStarted = false;
    bool m_dismantling = false;
    uint64_t m_tapToken = 0;
};

}  // namespace game
