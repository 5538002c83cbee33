// The snow plough of the snow field, beside the Car that drives it. The snow, mud and ice objects of
// the level write the class-wide `emissionAmount` (40 on every contact); each frame the plough reads
// it: exactly 40 starts the clearing show (blade down, "CreateSnow", the clearing sound loop),
// exactly 0 ends it; then the amount runs down by one and becomes the spray rate of both particle
// systems, so a single contact throws snow for 40 frames. It also animates the snow piles on the
// blade, pulses its collect token and passes simple drive commands on to its Car.
#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"

namespace game {

class Car;

class ChanxuecheController : public engine::Component {
  public:
    enum class CleanState : int32_t {
        StartCleanSnow = 0,
        StopCleanSnow = 1,
        StartCleanMud = 2,
        StopCleanMud = 3
    };

    static constexpr float kContactAmount = 40;  // what the level objects write on contact
    static constexpr float kMaxAmount = 100;
    static constexpr float kNode1Raised = 20, kNode2Raised = -7;  // degrees
    static constexpr float kBladeTime = 1;
    static constexpr float kSnowRemFade = 0.35f;
    static constexpr float kPileGap = 0.2f;  // longest random wait between two piles appearing
    static constexpr float kTokenTime = 1;
    static constexpr int kPlaneSortingOrder = 95;
    static constexpr engine::Color kMudColor{164 / 255.0f, 141 / 255.0f, 122 / 255.0f, 1};

    // Shared by every plough of the scene; reset when a plough starts.
    static float emissionAmount;

    // ---- editor fields ----
    engine::Handle<engine::ParticleSystem> m_particleFront, m_particleBack;
    engine::Handle<engine::GameObject> node1, node2;
    engine::Handle<engine::Animator> ani_chanxueji;
    std::vector<engine::Handle<engine::MeshRenderer>> planes;
    std::vector<engine::Handle<engine::SkeletonAnimation>> skel_snowsFirst, skel_snowSecond;
    engine::Handle<engine::GameObject> collectSprite;

    CleanState cleanState = CleanState::StopCleanSnow;
    engine::Handle<Car> m_car;
    engine::Handle<engine::Rigidbody2D> bodyRig;

    CleanState GetCleanState() const { return cleanState; }
    void HaltNow();
    void EnterMud();
    void LeaveMud();
    void TransformSnows();
    void ShowFirstSnows();
    void ShowSecondSnows();
    void PopCollectSprite();
    void PushDown();
    void DisableTouch();
    void EnableTouch();
    void DriveRight();
    void BrakeAndDisableTouch();

    // The same operations under the names the level managers use.
    void Halt() { HaltNow(); }
    void ShowFirstSnow() { ShowFirstSnows(); }
    void ShowSecondSnow() { ShowSecondSnows(); }
    void TurnSnowToMud() { TransformSnows(); }
    void PulseCollectSprite() { PopCollectSprite(); }
    void BrakeAndLock() { BrakeAndDisableTouch(); }
    void EnableInput() { EnableTouch(); }
    void DisableInput() { DisableTouch(); }

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void SetCleanState(CleanState state);
    void BeginSnowClearing();
    void EndSnowClearing();
    void SetBladeRaised(bool raised);
    void SetSprayColor(engine::Color c);
    engine::Routine IE_SnowClearSound();
    engine::Routine IE_SnowsAppear(std::vector<engine::Handle<engine::SkeletonAnimation>> piles);
};

}  // namespace game

template <>
struct engine::EnumNames<game::ChanxuecheController::CleanState> {
    static constexpr std::array names{"StartCleanSnow", "StopCleanSnow", "StartCleanMud", "StopCleanMud"};
};
