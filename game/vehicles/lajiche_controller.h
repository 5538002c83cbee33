// The garbage truck, beside the wheeled body `Car` that drives it: a three-jointed arm that picks a
// bin by the road, lifts it over the truck, pours it and puts it back; the press of the flower
// door's button; mud trails, a collect token, and a few drive commands for the level. While a
// pick-up or the door press runs, the child can neither steer nor tap; the truck gives both back
// at the end, also when the stop could not be reached in time.
#pragma once
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/render/particles/particle_system.h"

namespace game {

class Car;
class RubbishBox;
class Scene4ManagerBase;

class LajicheController : public engine::Component {
  public:
    static constexpr float kStopTolerance = 0.1f;
    static constexpr float kDoorBand = 0.15f;  // the door approach changes direction only beyond it
    static constexpr float kFlowerDoorX = 255;
    static constexpr float kApproachAcceleration = 0.5f;
    static constexpr float kDriveAcceleration = 1.5f;
    static constexpr float kSnapTime = 0.2f;
    static constexpr float kApproachTimeout = 8;  // then the truck snaps to the stop and goes on
    static constexpr float kBinInputBack = 6;
    static constexpr float kDoorInputBack = 3;

    // Arm poses: `arm` and `armNode` local z rotation, `armPump` local position.
    struct ArmPose {
        float arm, armNode;
        engine::Vec3 pump;
    };
    static constexpr ArmPose kRest{0, 0, {-2.33f, 3.451f, 0}};
    static constexpr ArmPose kDown{-58, -7, {-2.251f, 3.43f, 0}};
    static constexpr ArmPose kUp{27.6f, -7, {-2.251f, 3.43f, 0}};
    static constexpr ArmPose kTip{27.6f, -26.2f, {-2.12f, 3.4f, 0}};

    // ---- editor fields ----
    engine::Handle<Scene4ManagerBase> m_sceneManager;
    engine::Handle<engine::GameObject> handPivot, arm, armNode, armPump;
    engine::Handle<engine::GameObject> selectedRubbishBox;
    engine::Handle<engine::GameObject> shackButton;
    engine::Handle<engine::GameObject> collectSprite;
    engine::Handle<engine::SkeletonAnimation> m_ShackDoor;
    std::vector<engine::Handle<engine::ParticleSystem>> mudDot;

    engine::Handle<Car> car;  // the Car on the same object

    void DriveToBin(engine::Vec3 stop);
    void DriveToFlowerDoor();
    void BrakeHold();
    void WaveArm();
    void PushUp();
    void SetMudTrail(int index, bool on);
    void PopCollectSprite();
    void DisableTouch();
    void DriveRight();
    void BrakeAndDisableTouch();

    // The same operations under the names the village level uses.
    void PressShackButton() { DriveToFlowerDoor(); }
    void BounceUp() { PushUp(); }
    void SetMudParticles(int wheel, bool on) { SetMudTrail(wheel, on); }
    void SwingArm() { WaveArm(); }
    void LockSteering() { DisableTouch(); }
    void DriveOffRight() { DriveRight(); }
    void StopAtEnd() { BrakeAndDisableTouch(); }

    // Steps of the arm sequence.
    void PickBin();
    void PourBin();
    void ReleaseBin();
    void OpenFlowerDoor();

    // The move a stop approach asks for at distance d = stop - x: -1 left, +1 right, 0 keep.
    static int ApproachStep(float d, float band);

    void Awake() override;

  private:
    RubbishBox* SelectedBox(const char* step) const;
    void SetInputs(bool on);
    void TweenArm(float armZ, float nodeZ, engine::Vec3 pump, float duration);
    // One frame of a stop approach; true once the truck is within the tolerance.
    bool StepApproach(float stopX, float band);
    void ArriveAt(float stopX);
    engine::Routine IE_BinPickup(float stopX);
    engine::Routine IE_ArmDumpBin();
    engine::Routine IE_DriveToFlowerDoor();
    engine::Routine IE_FlowerDoor();
    engine::Routine IE_ArmWave();
    engine::Routine IE_LajicheBrakeHold();
};

}  // namespace game
