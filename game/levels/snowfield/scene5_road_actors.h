// Self-running actors of the snow road: the car stuck in the snow that the plough pushes along
// (its engine or reversing sounds follow its speed, its driver cheers at a bump), the snow line
// along a terrain path that is erased behind the plough, and the penguin that skates off when it
// comes into view.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/gradient.h"
#include "engine/render/line_renderer.h"

namespace game {

class DinoController_Others;
class DinoSkelController;
class Scene5Manager;

class CarNeedToPush : public engine::Component {
  public:
    enum class MoveState : int32_t { Move = 0, Idle = 1, MoveRetreat = 2, IdleRetreat = 3 };
    static constexpr float kMovingSpeed = 1;
    static constexpr float kBumpGap = 3;
    static constexpr float kForwardLoopAfter = 1.54f;
    static constexpr float kRetreatStartAfter = 0.758f, kRetreatLoopAfter = 1.78f;
    static constexpr const char* kRetreatMarker = "RetreatTrigger";

    engine::Handle<DinoController_Others> m_dino;

    // ---- state (read by tests) ----
    MoveState state = MoveState::Idle;
    bool isRetreat = false;
    double lastBumpTime = 0;
    bool bumpedOnce = false;

    void SetState(MoveState next);
    void StopForwardSound();
    void StopRetreatSound();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnBecameInvisible() override { SetState(MoveState::IdleRetreat); }

  private:
    engine::Routine IE_ForwardEngineSound();
    engine::Routine IE_RetreatEngineSound();
    engine::Handle<engine::Rigidbody2D> m_body;
};

class LineController : public engine::Component {
  public:
    static constexpr float kStartFraction = 0.01f;
    static constexpr float kStep = 0.005f;
    static constexpr float kDoneFraction = 0.99f;

    engine::Handle<engine::GameObject> saoxueji;
    int sortingOrder = 0;
    engine::Handle<Scene5Manager> m_manager;
    bool happyWhenCompleted = false;
    engine::Handle<DinoSkelController> m_player;

    // ---- state (read by tests) ----
    float clearedFraction = kStartFraction;
    bool done = false;

    void Start() override;
    void Update() override;

  private:
    void Finish();
    std::vector<engine::Vec3> m_positions;
    engine::Handle<engine::LineRenderer> m_line;
    engine::Gradient m_gradient;
};

class Scene5Penguin : public engine::Component {
  public:
    static constexpr float kSkateDistance = 60, kSkateTime = 4, kLoopDelay = 1.367f;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

  private:
    bool m_skated = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::CarNeedToPush::MoveState> {
    static constexpr std::array names{"Move", "Idle", "MoveRetreat", "IdleRetreat"};
};
