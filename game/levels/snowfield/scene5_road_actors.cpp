/*
 * Drives three independent actors from engine callbacks. The stuck car derives a state from its
 * speed and isRetreat at each update, and SetState turns a change of state into engine sounds,
 * with routines that start the loops late. The snow line converts the blade's x into a fraction of
 * the path and hides that part through the line's alpha gradient until Finish ends it. The penguin
 * starts when it becomes visible and is removed once it leaves view.
 */
#include "game/levels/snowfield/scene5_road_actors.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/render/paths/terrain_path.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/levels/snowfield/scene5_manager.h"
#include "game/levels/snowfield/scene5_piles.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chanxueche_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

// ---- the stuck car ----

void CarNeedToPush::Awake() {
    m_body = engine::Handle<engine::Rigidbody2D>(getComponent<engine::Rigidbody2D>());
}

void CarNeedToPush::Update() {
    // The speed must exceed 1 in either direction: -1.2 counts as moving, exactly 1 does not. A
    // car without a body counts as standing.
    const bool moving = m_body && std::abs(m_body->velocity().x) > kMovingSpeed;
    if (isRetreat)
        SetState(moving ? MoveState::MoveRetreat : MoveState::IdleRetreat);
    else
        SetState(moving ? MoveState::Move : MoveState::Idle);
}

void CarNeedToPush::SetState(MoveState next) {
    // Update calls this again and again with the same state; without this return the sounds would
    // restart each time. As state begins as Idle, a car at rest makes no stopping sound at the
    // start.
    if (next == state) return;
    state = next;
    switch (next) {
        case MoveState::Move:
            StartRoutine("IE_ForwardEngineSound", IE_ForwardEngineSound());
            break;
        case MoveState::Idle:
            StopForwardSound();
            break;
        case MoveState::MoveRetreat:
            // Cancels the forward routine too, whose pending loop could otherwise start beneath
            // the reversing sound.
            StopForwardSound();
            StartRoutine("IE_RetreatEngineSound", IE_RetreatEngineSound());
            break;
        case MoveState::IdleRetreat:
            StopRetreatSound();
            break;
    }
}

engine::Routine CarNeedToPush::IE_ForwardEngineSound() {
    App::Audio().StopLater("car_goose_down", 0);
    App::Audio().Play("car_goose_sta", false, 1, 1);
    co_await engine::WaitForSeconds(kForwardLoopAfter);
    App::Audio().Play("car_goose", true, 1, 1);
}

void CarNeedToPush::StopForwardSound() {
    // Cancelled before the clips are stopped: if the car halts 1 s after setting off, the loop due
    // at 1.54 s must not start.
    StopRoutine("IE_ForwardEngineSound");
    App::Audio().StopLater("car_goose_sta", 0);
    App::Audio().StopLater("car_goose", 0);
    App::Audio().Play("car_goose_down", false, 1, 1);
}

engine::Routine CarNeedToPush::IE_RetreatEngineSound() {
    co_await engine::WaitForSeconds(kRetreatStartAfter);
    App::Audio().StopLater("car_ retreat_down", 0);
    App::Audio().Play("car_ retreat_sta", false, 1, 1);
    co_await engine::WaitForSeconds(kRetreatLoopAfter);
    App::Audio().Play("car_retreat", true, 1, 1);
}

void CarNeedToPush::StopRetreatSound() {
    StopRoutine("IE_RetreatEngineSound");
    App::Audio().StopLater("car_ retreat_sta", 0);
    App::Audio().StopLater("car_retreat", 0);
    App::Audio().Play("car_ retreat_down", false, 1, 1);
}

void CarNeedToPush::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() != kRetreatMarker) return;
    // Nothing here sets this back, so from now on Update picks between the two retreat states.
    isRetreat = true;
    engine::Destroy(&other.gameObject());
}

void CarNeedToPush::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || other->name() != Scene5SnowController::kPloughName) return;
    const double now = engine::Time::time();
    // bumpedOnce lets the first bump through even in the first 3 seconds, when lastBumpTime is
    // still 0. Ignored bumps do not restart the gap: of bumps at 10, 12 and 13.5 s, the first and
    // the last count.
    if (bumpedOnce && now - lastBumpTime <= kBumpGap) return;
    bumpedOnce = true;
    lastBumpTime = now;
    if (m_dino) m_dino->PlayHappy();
    App::Audio().Play("dino_red_happy", false, 1, 1);
    if (auto* plough = other->getComponent<ChanxuecheController>())
        if (plough->m_car && plough->m_car->m_player) plough->m_car->m_player->PlayHappy();
}

// ---- the snow line ----

void LineController::Start() {
    m_line = engine::Handle<engine::LineRenderer>(getComponent<engine::LineRenderer>());
    auto* path = getComponent<engine::TerrainPath>();
    // Leaves m_positions empty, and Update then returns at its first test.
    if (!m_line || !path) return;
    m_positions.clear();
    for (engine::Vec2 p : path->localPoints()) m_positions.push_back({p.x, p.y, 0});
    m_line->positions = m_positions;
    m_line->sortingOrder = sortingOrder;
    // Fixed mode gives steps without blending, so the cleared part ends in a hard edge at the
    // blade.
    m_gradient.mode = engine::GradientMode::Fixed;
    clearedFraction = kStartFraction;
}

void LineController::Update() {
    if (done || !m_line || !saoxueji || m_positions.size() < 2) return;
    const float span = m_positions.back().x - m_positions.front().x;
    if (!(std::abs(span) > 0)) {
        // A path whose ends share an x has no way along it: the line counts as cleared.
        engine::Log::warning("LineController: the snow line's path has no length in x; it is hidden");
        Finish();
        return;
    }
    // On a path from x 0 to 200, a blade at 50 gives 0.25. A path running left works as well,
    // since the difference and the span are both negative.
    const float f =
        std::clamp((saoxueji->transform().position().x - m_positions.front().x) / span, kStartFraction, 1.0f);
    clearedFraction = std::clamp(clearedFraction, kStartFraction, 1.0f);
    // Progress only grows, so backing up does not restore snow. From 0.25, a value of 0.253 is
    // ignored and 0.256 redraws the line.
    if (!(f > clearedFraction + kStep)) return;
    if (f < kDoneFraction) {
        // Alpha is 0 up to f, 1 from there to 0.99 and 0 for the last hundredth.
        m_gradient.setKeys({{engine::Color::white(), 0}, {engine::Color::white(), 1}},
                           {{0, f}, {1, kDoneFraction}, {0, 1}});
        m_line->colorGradient = m_gradient;
        clearedFraction = f;
        // Set only when the edge has moved, so a blade standing still on the line adds no spray
        // from here.
        ChanxuecheController::emissionAmount = ChanxuecheController::kContactAmount;
        return;
    }
    Finish();
    // The cheer is here and not in Finish, so a path without length ends without one.
    if (happyWhenCompleted && m_player) m_player->PlayHappy();
}

void LineController::Finish() {
    m_gradient.setKeys({{engine::Color::white(), 0}, {engine::Color::white(), 1}}, {{0, 0}, {0, 1}});
    if (m_line) {
        m_line->colorGradient = m_gradient;
        m_line->setEnabled(false);
    }
    done = true;
}

// ---- the penguin ----

void Scene5Penguin::OnBecameVisible() {
    if (m_skated) return;
    // Coming into view again does not start a second skate.
    m_skated = true;
    App::Audio().Play("penguin_skating", false, 1, 1);
    if (auto* skel = getComponent<engine::SkeletonAnimation>()) {
        // The two animations use separate tracks: "pg5" plays once on track 0, and "pg6" loops on
        // track 1 after 1.367 s.
        skel->AddAnimation(0, "pg5", false, 0);
        skel->AddAnimation(1, "pg6", true, kLoopDelay);
    }
    engine::tween::moveX(gameObject(), kSkateDistance, kSkateTime, engine::Space::Self)
        .relative()
        .ease(engine::Ease::InSine);
}

void Scene5Penguin::OnBecameInvisible() {
    // The test on m_skated keeps a penguin that has not yet been seen from being removed.
    if (m_skated) engine::Destroy(&gameObject());
}

namespace {
const engine::Registrar<CarNeedToPush> regCar("CarNeedToPush",
                                              [](auto& t) { t.field("m_dino", &CarNeedToPush::m_dino); });
const engine::Registrar<LineController> regLine("LineController", [](auto& t) {
    t.field("saoxueji", &LineController::saoxueji)
        .field("sortingOrder", &LineController::sortingOrder)
        .field("m_manager", &LineController::m_manager)
        .field("happyWhenCompleted", &LineController::happyWhenCompleted)
        .field("m_player", &LineController::m_player);
    t.required("saoxueji");
});
const engine::Registrar<Scene5Penguin> regPenguin("Scene5Penguin", [](auto&) {});
}  // namespace

}  // namespace game
