// Taps on the eight named pieces of scenery, the strikes they lead to, the debris loader and the
// end of the drive.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/buildingruins/scene3_crash_object.h"
#include "game/levels/buildingruins/scene3_manager.h"
#include "game/vehicles/chanche_controller.h"
#include "game/vehicles/chuiche_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;
using K = Scene3Manager::StrikeKind;

// All handlers share one signature, so the strike kind travels as an int in `arg`. The second
// column is the index into both finger lists. A last column of 0 means that StrikeX works out the
// stop from the strikes so far. Two entries may share a kind: "Zhuzi" and "Zhuzi2" differ in guide
// and stop.
const std::array<Scene3Manager::TapAction, Scene3Manager::kGuideCount>& Scene3Manager::TapTable() {
    static const std::array<TapAction, kGuideCount> table{{
        {"Jiguan", 0, &Scene3Manager::TapLever, 0, kLeverX},
        {"Diaosulong", 1, &Scene3Manager::TapStrike, static_cast<int>(K::Stone), 0},
        {"Baoshidui", 2, &Scene3Manager::TapStrike, static_cast<int>(K::GemRock), 259.5f},
        {"Tower", 3, &Scene3Manager::TapStrike, static_cast<int>(K::Tower), 0},
        {"Zhuzi", 4, &Scene3Manager::TapStrike, static_cast<int>(K::BuildingC), 285},
        {"BrokenLight", 5, &Scene3Manager::TapStrike, static_cast<int>(K::BuildingA), 98.8f},
        {"BrokenHouse", 6, &Scene3Manager::TapStrike, static_cast<int>(K::BuildingB), 256.5f},
        {"Zhuzi2", 7, &Scene3Manager::TapStrike, static_cast<int>(K::BuildingC), 314},
    }};
    return table;
}

// The name must match exactly. The result points into the static table, so it stays valid across
// the waits of a routine.
const Scene3Manager::TapAction* Scene3Manager::FindTap(std::string_view name) {
    for (const TapAction& a : TapTable())
        if (a.name == name) return &a;
    return nullptr;
}

float Scene3Manager::StrikeX(std::string_view name) const {
    const TapAction* a = FindTap(name);
    if (!a) return 0;
    // Zero is the marker for a moving stop, so no entry can have a fixed stop at x 0. The statue's
    // stop moves 1.5 per tap, from 125.72 to 127.22 and 128.72; the tower's follows the strikes
    // that landed, from 353.8 to 354.8 and 355.8.
    if (a->driveX != 0) return a->driveX;
    if (static_cast<K>(a->arg) == K::Stone) return statueStrikeX;
    return towerStrikes == 2 ? 355.8f : towerStrikes == 1 ? 354.8f : 353.8f;
}

void Scene3Manager::SetSteering(bool on) {
    // After the end trigger the vehicle drives off by itself: nothing gives the child steering back.
    if (m_car) m_car->SetInputEnabled(on && !m_ended);
}

// A hint already removed by RemoveGuide fails the handle test, so seeing its area again shows
// nothing.
void Scene3Manager::ShowFingerGuide(int k) {
    if (k >= 0 && static_cast<size_t>(k) < m_fingerGuides.size() && m_fingerGuides[k])
        m_fingerGuides[k]->setActive(true);
}

void Scene3Manager::RemoveGuide(int k) {
    if (k < 0) return;
    // The two lists are checked separately because they are filled independently and may differ in
    // length.
    const auto drop = [k](const Objects& list) {
        if (static_cast<size_t>(k) < list.size()) engine::Destroy(list[k]);
    };
    drop(m_fingerVisibleRange);
    drop(m_fingerGuides);
}

void Scene3Manager::OnClickObject(engine::GameObject& obj) {
    // A name the ruins do not list is not for the hammer: nothing happens and steering stays on.
    if (m_ended || !m_car || !FindTap(obj.name())) return;
    // Height is compared upwards only: with the vehicle at y 0, a target at 8.9 is accepted and
    // one at 9.1 ignored, while one far below passes. Refusing here, before the routine starts,
    // leaves steering untouched.
    if (obj.transform().position().y - m_car->transform().position().y > kMaxTapAbove) return;
    StartRoutine(IE_TapTarget(engine::Handle<engine::GameObject>(obj)));
}

engine::Routine Scene3Manager::IE_TapTarget(engine::Handle<engine::GameObject> target) {
    if (!target || !m_car) co_return;
    App::Audio().Play(engine::Random::value() < 0.5f ? "click_thing1" : "click_thing2", false, 1, 1);
    const bool lever = target->name() == "Jiguan";
    if (engine::GameObject* parent = target->transform().parent()) {
        if (lever)
            PlayClickFeedback(*parent);
        else
            PlayClickFeedback(*parent, 1.1f);
    }
    // From here on the child has no steering. Each way out that leaves a vehicle must lead to its
    // return: directly below if the target is gone, or at the end of IE_Strike for a strike.
    m_car->SetInputEnabled(false);
    m_car->CancelDelayedBrake();
    const engine::Vec3 d = m_car->transform().position() - target->transform().position();
    // A target 3 across and 4 up is 5 away and waits 0.4 s; one more than 8 away goes on at the
    // next physics step.
    if (d.length() > kNearTap)
        co_await engine::WaitForFixedUpdate{};
    else
        co_await engine::WaitForSeconds(kTapWait);
    if (!m_car) co_return;
    const TapAction* action = target ? FindTap(target->name()) : nullptr;
    if (!action) {  // the target went away meanwhile
        SetSteering(true);
        co_return;
    }
    (this->*action->handler)(*target, action->arg);
    RemoveGuide(action->guide);
}

void Scene3Manager::TapLever(engine::GameObject&, int) { SetElevatorLever(true); }

void Scene3Manager::TapStrike(engine::GameObject& target, int kind) {
    const auto k = static_cast<StrikeKind>(kind);
    // With its pick collider off, the target cannot be tapped again while the vehicle is on its
    // way; IE_Strike switches it back on if the drive fails.
    if (engine::Collider* c = Scene3CrashObject::PickCollider(target)) c->setEnabled(false);
    const float x = StrikeX(target.name());
    m_car->DriveToX(x);
    // Moved on only after `x` was read, so this strike is still checked against the stop it was
    // sent to and the next tap gets the following one.
    if (k == K::Stone) statueStrikeX += kStatueStep;
    StartRoutine(IE_Strike(engine::Handle<engine::GameObject>(target), k, x));
}

void Scene3Manager::RunStage(engine::GameObject& target, StrikeKind kind) {
    auto* crash = target.getComponent<Scene3CrashObject>();
    // A target without the component just logs a warning; IE_Strike carries on, so the child still
    // gets steering back.
    if (!crash) {
        engine::Log::warning("Tap target " + target.name() + " has no Scene3CrashObject");
        return;
    }
    switch (kind) {
        case K::Stone:
            crash->HitStone();
            break;
        case K::GemRock:
            crash->HitGemRock();
            break;
        case K::Tower:
            crash->HitTower();
            break;
        case K::BuildingA:
            crash->HitBuildingA();
            break;
        case K::BuildingB:
            crash->HitBuildingB();
            break;
        case K::BuildingC:
            crash->HitBuildingC();
            break;
    }
}

// Waits for the drive begun by TapStrike, then either gives up or strikes, runs the target's stage
// and returns steering. It also counts the strikes that call the debris loader.
engine::Routine Scene3Manager::IE_Strike(engine::Handle<engine::GameObject> target, StrikeKind kind,
                                         float driveX) {
    const double start = engine::Time::time();
    while (m_car && !m_car->arrivedTheTarget && engine::Time::time() - start <= kStrikeTimeout)
        co_await engine::WaitForSeconds(kArrivePoll);
    if (!m_car) co_return;
    // Position decides here, not the arrival flag, since the loop also ends on the timeout. For
    // the stop at 98.8, a vehicle at 98.4 is 0.4 off and strikes; at 98.2 it is 0.6 off and gives
    // up.
    if (std::fabs(m_car->transform().position().x - driveX) > kStrikeReach) {
        // The vehicle cannot get there from where it is (blocked, or on the other level): the child
        // gets steering back and the target can be tapped again.
        engine::Log::warning("Strike on " + std::string(target ? target->name() : "a removed target") +
                             " gave up: the vehicle did not get to x " + std::to_string(driveX));
        m_car->CancelDrive();
        m_car->SetMoveState(L::Brake);
        m_car->arrivedTheTarget = false;
        if (target)
            if (engine::Collider* c = Scene3CrashObject::PickCollider(*target)) c->setEnabled(true);
        SetSteering(true);
        co_return;
    }
    if (!m_car) co_return;
    if (kind == K::Tower) ++towerStrikes;
    m_car->Strike();
    if (kind == K::Stone) ++statueStrikes;
    if (kind == K::BuildingA) ++lightStrikes;
    if (target) RunStage(*target, kind);
    // Cleared so that the next strike's wait does not take this arrival for its own.
    m_car->arrivedTheTarget = false;
    co_await engine::WaitForSeconds(kSteerBackAfterStrike);
    SetSteering(true);
    if (loaderCalled) co_return;
    // The counts already include this strike, so the loader comes after the third on the statue or
    // the second on the lamp.
    if (kind == K::Stone && statueStrikes > 2)
        StartRoutine(IE_LoaderClearsDebris(diaosuSuipian, kStatueDebrisStart));
    else if (kind == K::BuildingA && lightStrikes > 1)
        StartRoutine(IE_LoaderClearsDebris(brokenLightSuipian, kLampDebrisStart));
}

engine::Routine Scene3Manager::IE_LoaderClearsDebris(engine::Handle<engine::GameObject> debris,
                                                     engine::Vec3 start) {
    // The flag is set before the first wait, so of several callers one gets through. Without a
    // loader it stays false.
    if (loaderCalled || !m_chanche) co_return;
    loaderCalled = true;
    engine::Handle<ChancheController> loader = m_chanche;
    loader->gameObject().setActive(true);
    loader->transform().setPosition(start);
    loader->SetMoveState(L::LeftMove);
    loader->SetAutoHorizontal(-1);
    App::Audio().Play("dino_garbage", false, 1, 1);
    co_await engine::WaitForSeconds(1);
    if (!loader) co_return;
    // Added after a second of driving, because the loader starts outside the picture and being
    // unseen at that point must not put it away. Once it leaves the view, the debris disappears
    // with it.
    loader->onBecameInvisibleAction.add(this, [loader, debris] {
        if (loader) loader->gameObject().setActive(false);
        if (debris) debris->setActive(false);
    });
    co_await engine::WaitForSeconds(2);
    if (!loader) co_return;
    // Three seconds after the start the loader may already have left the view and been switched
    // off; then there is no greeting.
    if (loader->gameObject().activeInHierarchy()) {
        App::Audio().Play("dino_hi", false, 1, 1);
        if (loader->player) loader->player->PlayHappy();
    }
    co_await engine::WaitForSeconds(3.5f);
    if (!loader) co_return;
    loader->SetMoveState(L::Brake);
    if (loader->player) loader->player->SetIdle();
}

void Scene3Manager::OnEndTrigger() {
    if (m_ended || !m_car) return;
    StopMusicAndPlayWin();
    m_car->SetMoveState(L::RightMove);
    m_car->SetAutoHorizontal(1);
    m_car->SetInputEnabled(false);
    // Blocks a second end trigger and makes SetSteering keep input off, even for a strike or bump
    // that finishes later.
    m_ended = true;
    engine::Handle<Scene3Manager> self(this);
    App::Tool().DelayCall(*this, 0.3f, [self] {
        if (self) self->DriveOut();
    });
    App::Tool().DelayCall(*this, 2.5f, [self] {
        if (self) self->FinishLevel();
    });
}

// Sets the drive to the right again 0.3 s after the trigger; FinishLevel brakes at 2.5 s, which
// leaves about 2.2 s of driving out.
void Scene3Manager::DriveOut() {
    if (!m_car) return;
    m_car->SetMoveState(L::RightMove);
    m_car->SetAutoHorizontal(1);
    if (player) player->PlayHappy();
}

void Scene3Manager::FinishLevel() {
    if (m_car) m_car->SetMoveState(L::Brake);
    LogEndAnalytics();
    App::Level().LoadScene(NextLevel, 0.3f, SceneLoadType::LoadingCacheStreamFadeAsync);
}

}  // namespace game
