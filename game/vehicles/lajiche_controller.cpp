/*
 * Runs the garbage truck's scripted sequences as coroutines over the Car on the same object. A
 * drive routine switches input off, steers toward a stop frame by frame, snaps onto it through
 * ArriveAt, then starts an arm routine and a delayed call that gives input back. Those two run
 * side by side and are matched only by their durations. The arm steps act on selectedRubbishBox,
 * which must stay the same bin from pick to release. The other methods are short commands for the
 * car, the mud trails or a sprite.
 */
#include "game/vehicles/lajiche_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/data/scene_file.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/car.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/lajiche_level.h"
#include "game/vehicles/rubbish_box.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

using S = Car::CarMoveState;

namespace {
void PlayOnce(const char* name) {
    if (auto* a = VehicleCommon::Audio()) a->Play(name, false, 1, 1);
}
}  // namespace

// The distance is stop minus position: at x 250 with the stop at 255 it is 5 and the answer is 1,
// right. A distance of exactly the band counts as inside and gives 0.
int LajicheController::ApproachStep(float d, float band) {
    if (d < -band) return -1;
    if (d > band) return 1;
    return 0;
}

void LajicheController::Awake() { car = engine::Handle<Car>(gameObject().getComponent<Car>()); }

// Each arm step looks the bin up afresh and gets null, with a warning that names the step, when
// there is none. The callers then return quietly, so the arm still plays its whole motion without
// a bin.
RubbishBox* LajicheController::SelectedBox(const char* step) const {
    if (!selectedRubbishBox) {
        engine::Log::warning(std::string("LajicheController.") + step + " on '" + gameObject().name() +
                             "': no selectedRubbishBox; skipped");
        return nullptr;
    }
    auto* box = selectedRubbishBox->getComponent<RubbishBox>();
    if (!box)
        engine::Log::warning(std::string("LajicheController.") + step + " on '" + gameObject().name() +
                             "': '" + selectedRubbishBox->name() + "' has no RubbishBox; skipped");
    return box;
}

void LajicheController::SetInputs(bool on) {
    if (car) car->SetTouchInput(on);
    if (m_sceneManager) m_sceneManager->SetTapInput(on);
}

void LajicheController::TweenArm(float armZ, float nodeZ, engine::Vec3 pump, float duration) {
    using engine::RotateMode, engine::Space;
    if (arm) engine::tween::rotateZ(*arm, armZ, duration, RotateMode::Fast, Space::Self);
    if (armNode) engine::tween::rotateZ(*armNode, nodeZ, duration, RotateMode::Fast, Space::Self);
    if (armPump) engine::tween::move(*armPump, pump, duration, Space::Self);
}

// ---- stop approaches ----

bool LajicheController::StepApproach(float stopX, float band) {
    const float d = stopX - transform().position().x;
    if (std::fabs(d) <= kStopTolerance) return true;
    // Without a Car nothing here could close the distance, so the approach counts as done and the
    // caller goes on to the snap.
    if (!car) return true;
    car->acceleration = kApproachAcceleration;
    // A step of 0 leaves the last move state in force. With the door's band of 0.15 and the
    // tolerance of 0.1, a truck 0.12 short keeps its state instead of flipping direction; for a
    // bin both values are 0.1, so a frame that gets here picks a side.
    if (const int step = ApproachStep(d, band); step < 0)
        car->SetMoveState(S::LeftMove);
    else if (step > 0)
        car->SetMoveState(S::RightMove);
    return false;
}

// Ends an approach, whether reached or timed out, and restores the acceleration that StepApproach
// lowered. After a normal approach the snap covers at most 0.1; after a timeout it may be far
// longer, still in 0.2 s.
void LajicheController::ArriveAt(float stopX) {
    if (car) {
        car->acceleration = kDriveAcceleration;
        car->SetMoveState(S::Brake);
        car->StopWheelSpin();
    }
    // The snap starts from rest: a body keeps its speed through a tween's moves, so a truck
    // arriving at speed would otherwise slide on past the stop once the snap ends.
    if (auto* rb = gameObject().getComponent<engine::Rigidbody2D>()) rb->setVelocity({0, rb->velocity().y});
    engine::tween::moveX(gameObject(), stopX, kSnapTime, engine::Space::Self);
}

void LajicheController::DriveToBin(engine::Vec3 stop) { StartRoutine("IE_BinPickup", IE_BinPickup(stop.x)); }

engine::Routine LajicheController::IE_BinPickup(float stopX) {
    SetInputs(false);
    co_await engine::WaitForSeconds(0.1f);
    const double start = engine::Time::time();
    while (!StepApproach(stopX, kStopTolerance)) {
        if (engine::Time::time() - start > kApproachTimeout) {
            engine::Log::warning("LajicheController on '" + gameObject().name() +
                                 "' did not reach the bin stop x " + std::to_string(stopX) +
                                 "; snapping there");
            break;
        }
        co_await engine::NextFrame{};
    }
    ArriveAt(stopX);
    if (selectedRubbishBox)
        for (auto* r : selectedRubbishBox->getComponentsInChildren<engine::SpriteRenderer>(true))
            r->sortingLayerName = "Default";
    StartRoutine("IE_ArmDumpBin", IE_ArmDumpBin());
    // The pour starts 3.7 s into the arm routine, so the driver cheers about 0.3 s after it.
    if (car && car->m_player) car->m_player->PlayHappyLater(4);
    // ReleaseBin comes 5.7 s into the arm routine, so input returns at 6 s, just after the bin is
    // let go and while the arm still folds to rest. Longer waits there need a larger
    // kBinInputBack.
    if (App::Exists()) App::Tool().DelayCall(*this, kBinInputBack, [this] { SetInputs(true); });
}

// A fixed timeline: the waits after each tween last as long as the tween, so a pose is complete
// before the next begins, and the two must be changed together. The first wait also outlasts the
// 0.2 s snap of ArriveAt.
engine::Routine LajicheController::IE_ArmDumpBin() {
    co_await engine::WaitForSeconds(0.5f);
    PlayOnce("robotic_arm_down");
    TweenArm(kDown.arm, kDown.armNode, kDown.pump, 1);
    co_await engine::WaitForSeconds(1);
    if (car) car->SetMoveState(S::RightMove);
    co_await engine::WaitForSeconds(0.2f);
    if (car) car->SetMoveState(S::Brake);
    co_await engine::WaitForSeconds(0.5f);
    PickBin();
    PlayOnce("robotic_arm_up");
    // Only the arm turns, because kUp has the same armNode and pump values as kDown and those
    // joints already stand right.
    if (arm) engine::tween::rotateZ(*arm, kUp.arm, 1, engine::RotateMode::Fast, engine::Space::Self);
    co_await engine::WaitForSeconds(1);
    // The arm angle is 27.6 in both kUp and kTip, so tipping the bin needs only the node, from -7
    // to -26.2 degrees, and the pump.
    if (armNode)
        engine::tween::rotateZ(*armNode, kTip.armNode, 0.5f, engine::RotateMode::Fast, engine::Space::Self);
    if (armPump) engine::tween::move(*armPump, kTip.pump, 0.5f, engine::Space::Self);
    co_await engine::WaitForSeconds(0.5f);
    PourBin();
    co_await engine::WaitForSeconds(0.5f);
    if (armNode)
        engine::tween::rotateZ(*armNode, kUp.armNode, 0.5f, engine::RotateMode::Fast, engine::Space::Self);
    if (armPump) engine::tween::move(*armPump, kUp.pump, 0.5f, engine::Space::Self);
    co_await engine::WaitForSeconds(0.5f);
    PlayOnce("robotic_arm_down");
    if (arm) engine::tween::rotateZ(*arm, kDown.arm, 1, engine::RotateMode::Fast, engine::Space::Self);
    // The 1 s lowering is waited out in two parts, so that the sound starts 0.2 s before the bin
    // is let go.
    co_await engine::WaitForSeconds(0.8f);
    PlayOnce("dustbin");
    co_await engine::WaitForSeconds(0.2f);
    ReleaseBin();
    TweenArm(kRest.arm, kRest.armNode, kRest.pump, 1);
}

void LajicheController::PickBin() {
    RubbishBox* box = SelectedBox("PickBin");
    if (!box) return;
    box->transform().setParent(handPivot.get(), true);
    box->RaisePartsSorting();
}

void LajicheController::PourBin() {
    if (RubbishBox* box = SelectedBox("PourBin")) box->Pour();
}

void LajicheController::ReleaseBin() {
    RubbishBox* box = SelectedBox("ReleaseBin");
    if (!box) return;
    box->transform().setParent(nullptr, true);
    box->RemoveBoxColliders();
}

// ---- the flower door ----

void LajicheController::DriveToFlowerDoor() { StartRoutine("IE_DriveToFlowerDoor", IE_DriveToFlowerDoor()); }

engine::Routine LajicheController::IE_DriveToFlowerDoor() {
    SetInputs(false);
    co_await engine::WaitForSeconds(0.1f);
    const double start = engine::Time::time();
    while (!StepApproach(kFlowerDoorX, kDoorBand)) {
        if (engine::Time::time() - start > kApproachTimeout) {
            engine::Log::warning("LajicheController on '" + gameObject().name() +
                                 "' did not reach the flower door; snapping there");
            break;
        }
        co_await engine::NextFrame{};
    }
    ArriveAt(kFlowerDoorX);
    // The door opens 1.9 s into IE_FlowerDoor, so the cheer follows 0.3 s later.
    if (car && car->m_player) car->m_player->PlayHappyLater(2.2f);
    OpenFlowerDoor();
    // IE_FlowerDoor takes 2.9 s, 1.9 s of waits and a 1 s arm swing, so input comes back just
    // behind it.
    if (App::Exists()) App::Tool().DelayCall(*this, kDoorInputBack, [this] { SetInputs(true); });
}

void LajicheController::OpenFlowerDoor() { StartRoutine("IE_FlowerDoor", IE_FlowerDoor()); }

engine::Routine LajicheController::IE_FlowerDoor() {
    using engine::LoopType, engine::RotateMode, engine::Space;
    if (arm) engine::tween::rotateZ(*arm, -25, 1, RotateMode::Fast, Space::Self);
    co_await engine::WaitForSeconds(1.2f);
    PlayOnce("flower_click");
    // Two yoyo loops of 0.25 s go there and back, so the press is over after 0.5 s, within the 0.7
    // s wait below, and leaves node and button where they were.
    if (armNode)
        engine::tween::rotateZ(*armNode, 5, 0.25f, RotateMode::Fast, Space::Self).loops(2, LoopType::Yoyo);
    if (shackButton && shackButton->transform().childCount() > 0)
        engine::tween::moveX(*shackButton->transform().child(0), 0.05f, 0.25f, Space::Self)
            .relative()
            .loops(2, LoopType::Yoyo);
    co_await engine::WaitForSeconds(0.7f);
    if (m_ShackDoor) m_ShackDoor->SetAnimation(0, "b1", false);
    PlayOnce("flower_door_open");
    if (arm) engine::tween::rotateZ(*arm, 0, 1, RotateMode::Fast, Space::Self);
}

// ---- small commands ----

void LajicheController::WaveArm() { StartRoutine("IE_ArmWave", IE_ArmWave()); }

engine::Routine LajicheController::IE_ArmWave() {
    if (arm) engine::tween::rotateZ(*arm, -15, 0.5f, engine::RotateMode::Fast, engine::Space::Self);
    co_await engine::WaitForSeconds(0.5f);
    if (arm) engine::tween::rotateZ(*arm, 0, 0.5f, engine::RotateMode::Fast, engine::Space::Self);
}

void LajicheController::BrakeHold() { StartRoutine("IE_LajicheBrakeHold", IE_LajicheBrakeHold()); }

// Holds back only the car's steering for 4 s; unlike the drive sequences, it leaves the level's
// taps as they are.
engine::Routine LajicheController::IE_LajicheBrakeHold() {
    if (car) {
        car->SetTouchInput(false);
        car->SetMoveState(S::Brake);
    }
    co_await engine::WaitForSeconds(4);
    if (car) car->SetTouchInput(true);
}

void LajicheController::PushUp() {
    if (auto* rb = gameObject().getComponent<engine::Rigidbody2D>()) rb->AddForce({0, 1000});
}

void LajicheController::SetMudTrail(int index, bool on) {
    // The tests run left to right, so the element is read only once the index is known to be in
    // range; an empty slot is refused like a bad index.
    if (index < 0 || static_cast<size_t>(index) >= mudDot.size() || !mudDot[static_cast<size_t>(index)]) {
        engine::Log::warning("LajicheController.SetMudTrail on '" + gameObject().name() + "': no mud trail " +
                             std::to_string(index) + "; skipped");
        return;
    }
    mudDot[static_cast<size_t>(index)]->rateOverDistance = on ? 2.0f : 0.0f;
}

// Animates a copy under the template's parent and leaves the template alone, so it can be called
// again while an earlier copy is still shrinking.
void LajicheController::PopCollectSprite() {
    if (!collectSprite) return;
    engine::GameObject* copy = engine::Instantiate(*collectSprite, collectSprite->transform().parent());
    if (!copy) return;
    copy->transform().setLocalScale({1, 1, 1});
    // The callback holds a handle, not the raw pointer, since the copy may be destroyed before the
    // 0.7 s are over.
    engine::Handle<engine::GameObject> h(copy);
    engine::tween::scale(*copy, 0.0f, 0.7f).onComplete(*copy, [h] {
        if (h) engine::Destroy(h.get());
    });
}

void LajicheController::DisableTouch() {
    if (car) car->SetTouchInput(false);
}

void LajicheController::DriveRight() {
    if (car) car->SetMoveState(S::RightMove);
}

void LajicheController::BrakeAndDisableTouch() {
    if (!car) return;
    car->SetMoveState(S::Brake);
    car->SetTouchInput(false);
}

namespace {
const engine::Registrar<LajicheController> reg("LajicheController", [](auto& t) {
    t.field("m_sceneManager", &LajicheController::m_sceneManager)
        .field("handPivot", &LajicheController::handPivot)
        .field("arm", &LajicheController::arm)
        .field("armNode", &LajicheController::armNode)
        .field("armPump", &LajicheController::armPump)
        .field("selectedRubbishBox", &LajicheController::selectedRubbishBox)
        .field("shackButton", &LajicheController::shackButton)
        .field("collectSprite", &LajicheController::collectSprite)
        .field("m_ShackDoor", &LajicheController::m_ShackDoor)
        .field("mudDot", &LajicheController::mudDot);
    t.required("handPivot").required("arm").required("armNode").required("armPump");
    // The first pair fixes the element type, so an entry must be a method without arguments that
    // returns void; DriveToBin and SetMudTrail take arguments and do not fit. The strings are
    // separate from the C++ names, so renaming a method must not change its string.
    for (auto [name, fn] : {std::pair{"DriveToFlowerDoor", &LajicheController::DriveToFlowerDoor},
                            {"PressShackButton", &LajicheController::PressShackButton},
                            {"BrakeHold", &LajicheController::BrakeHold},
                            {"WaveArm", &LajicheController::WaveArm},
                            {"SwingArm", &LajicheController::SwingArm},
                            {"PushUp", &LajicheController::PushUp},
                            {"BounceUp", &LajicheController::BounceUp},
                            {"PopCollectSprite", &LajicheController::PopCollectSprite},
                            {"DisableTouch", &LajicheController::DisableTouch},
                            {"LockSteering", &LajicheController::LockSteering},
                            {"DriveRight", &LajicheController::DriveRight},
                            {"DriveOffRight", &LajicheController::DriveOffRight},
                            {"BrakeAndDisableTouch", &LajicheController::BrakeAndDisableTouch},
                            {"StopAtEnd", &LajicheController::StopAtEnd}})
        t.method(name, fn);
});
}  // namespace

}  // namespace game
