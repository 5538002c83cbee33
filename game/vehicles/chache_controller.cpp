/*
 * Runs a vehicle with a movable arm on a mast: arm tweens, a timed wheel lift, hit sounds and
 * splashes, and the engine's start and stop sounds. The mast is the arm's parent and is looked up
 * on each use, so a missing arm turns the mast steps into no-ops. Timed work runs as named
 * routines, and the engine's start and stop routines cancel each other by name. The inHall flag
 * selects the clip set, so clip names should go through ClipName. LockForLift freezes the body and
 * the end of LiftWheel's routine releases it.
 */
#include "game/vehicles/chache_controller.h"

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/collision2d.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

// The hall variant is the plain name with a prefix: Stopping gives "tank_stop" outside and
// "hall_tank_stop" inside. Each role therefore needs both clips.
std::string ChacheController::ClipName(SoundRole role, bool in) {
    const char* base = "";
    switch (role) {
        case SoundRole::Power:
            base = "tank_power";
            break;
        case SoundRole::Running:
            base = "tank_high_speed";
            break;
        case SoundRole::Stopping:
            base = "tank_stop";
            break;
        case SoundRole::ForkUp:
            base = "forklift_up";
            break;
        case SoundRole::ForkDown:
            base = "forklift_down";
            break;
    }
    return in ? std::string("hall_") + base : std::string(base);
}

void ChacheController::Start() {
    BaseLvdaiCheController::Start();
    if (engine::GameObject* mast = Mast())
        armBody = engine::Handle<engine::Rigidbody2D>(mast->getComponent<engine::Rigidbody2D>());
}

engine::GameObject* ChacheController::Mast() const {
    // The mast is not a field of its own; it follows from the arm's place in the hierarchy, so
    // moving the arm to another parent changes what the lift moves.
    return moveableArm ? moveableArm->transform().parent() : nullptr;
}

engine::SpringJoint2D* ChacheController::MastSpring() const {
    engine::GameObject* mast = Mast();
    return mast ? mast->getComponent<engine::SpringJoint2D>() : nullptr;
}

void ChacheController::SetInHall(bool in) {
    // Stored even when no engine loop is playing, so that later sounds pick the right variant.
    inHall = in;
    SwapEngineLoop(in);
}

void ChacheController::SwapEngineLoop(bool in) {
    auto* a = VehicleCommon::Audio();
    if (!a) return;
    // The loop to replace is taken to be the opposite variant. Setting the same value twice is
    // harmless to the sound: the opposite loop is not playing then, and the method returns below.
    const std::string from = ClipName(SoundRole::Running, !in), to = ClipName(SoundRole::Running, in);
    // Without this check, entering a hall with the engine off would start the running loop.
    if (!a->IsPlaying(from)) return;
    a->StopLater(from, 0, false);
    a->Play(to, true, 1, 1);
}

engine::TweenHandle ChacheController::RaiseArm(float y, float duration) {
    if (auto* a = VehicleCommon::Audio()) {
        // The lowering clip is stopped first so that the two arm sounds do not overlap when the
        // direction changes midway.
        a->StopLater(ClipName(SoundRole::ForkDown, inHall), 0, false);
        a->Play(ClipName(SoundRole::ForkUp, inHall), false, 1, 1);
    }
    // The sound has already been started by now; without an arm the caller gets an empty handle.
    if (!moveableArm) return {};
    return engine::tween::moveY(*moveableArm, y, duration, engine::Space::Self);
}

engine::TweenHandle ChacheController::LowerArm(float y, float duration, bool silent) {
    if (auto* a = VehicleCommon::Audio()) {
        a->StopLater(ClipName(SoundRole::ForkUp, inHall), 0, false);
        // Silent suppresses just the new clip; a raising clip still playing is stopped either way.
        if (!silent) a->Play(ClipName(SoundRole::ForkDown, inHall), false, 1, 1);
    }
    if (!moveableArm) return {};
    return engine::tween::moveY(*moveableArm, y, duration, engine::Space::Self);
}

void ChacheController::LockForLift() {
    if (auto* rb = OwnBody()) {
        // Freezing is paired with zeroed velocities so that no earlier motion is left when the
        // constraints are lifted.
        rb->constraints = engine::RigidbodyConstraints2D::FreezeAll;
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
    // Relative, so the mast moves 0.3 back along local x from wherever it is, and calling this
    // again moves it further.
    if (engine::GameObject* mast = Mast())
        engine::tween::moveX(*mast, -0.3f, 0.3f, engine::Space::Self).relative();
}

void ChacheController::LiftWheel() { StartNamed("IE_LiftWheel", IE_LiftWheel()); }

// Raises the arm while the mast swings forward on a soft spring, pulls the mast back after one
// kLiftStep, and after a second one stiffens the spring and releases the body.
engine::Routine ChacheController::IE_LiftWheel() {
    if (auto* a = VehicleCommon::Audio()) a->Play("forklift_up_wheel", false, 1, 1);
    if (moveableArm) {
        // The callback runs after the tween, when the arm may be gone, so it captures a handle and
        // checks it rather than keeping a raw pointer.
        engine::Handle<engine::GameObject> arm = moveableArm;
        // The arm overshoots to 1.76 and then settles at 1.56, a drop of 0.2.
        engine::tween::moveY(*moveableArm, 1.76f, 0.5f, engine::Space::Self).onComplete(*this, [arm] {
            if (arm) engine::tween::moveY(*arm, 1.56f, 0.1f, engine::Space::Self);
        });
    }
    // A low frequency makes the joint soft, so it gives way while the mast is moved by tween.
    if (auto* spring = MastSpring()) spring->frequency = 1;
    if (engine::GameObject* mast = Mast())
        engine::tween::moveX(*mast, 0.4f, 0.3f, engine::Space::Self).relative();
    co_await engine::WaitForSeconds(kLiftStep);
    // Fetched again after the wait because the mast may have gone meanwhile. This move is
    // absolute, unlike the one before it, so the mast ends at local x -2.68 wherever it started.
    if (engine::GameObject* mast = Mast()) engine::tween::moveX(*mast, -2.68f, 0.2f, engine::Space::Self);
    co_await engine::WaitForSeconds(kLiftStep);
    if (auto* spring = MastSpring()) {
        spring->setEnabled(true);
        // Back to a stiff spring once the mast has been pulled in.
        spring->frequency = 7;
    }
    // Undoes the FreezeAll of LockForLift. If this routine is stopped before here, the body stays
    // frozen.
    if (auto* rb = OwnBody()) rb->constraints = engine::RigidbodyConstraints2D::None;
}

void ChacheController::OnCollisionEnter2D(const engine::Collision2D& c) {
    BaseLvdaiCheController::OnCollisionEnter2D(c);
    engine::GameObject* other = c.gameObject();
    if (!other) return;
    // Matched by object name, and outside the sound gate below, so a splash can start even when
    // the hit sound is held back.
    if (other->name() == "水上轮子") {
        // A floating wheel without its splash child is skipped.
        if (engine::GameObject* splash =
                other->transform().childCount() ? other->transform().child(0) : nullptr)
            StartNamed("IE_ShowSplash", IE_ShowSplash(engine::Handle<engine::GameObject>(splash)));
    }
    const float now = static_cast<float>(engine::Time::time());
    // One gate serves both kinds of hit, so a car hit also delays the water sound.
    if (now - lastHitSoundTime <= kHitGate) return;
    auto* a = VehicleCommon::Audio();
    if (other->tag() == "CarCanHit") {
        if (a && !carHitAudioNames.empty()) a->PlayRandom(carHitAudioNames, false);
    } else if (other->tag() == "WheelInWater") {
        if (a)
            a->PlayRandom({"tyre_walk_water1", "tyre_walk_water2", "tyre_walk_water3", "tyre_walk_water4"},
                          false);
    } else {
        // Untracked tags leave before the time is stored, so touching the ground, for example,
        // does not use up the gate unless it carries one of the two tags.
        return;
    }
    lastHitSoundTime = now;
}

engine::Routine ChacheController::IE_ShowSplash(engine::Handle<engine::GameObject> splash) {
    // A splash already showing is left to whoever switched it on, so a repeated contact does not
    // hide it early from here.
    if (!splash || splash->activeInHierarchy()) co_return;
    splash->setActive(true);
    co_await engine::WaitForSeconds(kSplashTime);
    // The wheel may have been destroyed during the wait, so the handle is checked again.
    if (splash) splash->setActive(false);
}

void ChacheController::PlayEngineSound() { StartNamed("IE_EngineRunSound", IE_EngineRunSound()); }
void ChacheController::PlayEngineStopSound() { StartNamed("IE_EngineStopSound", IE_EngineStopSound()); }

engine::Routine ChacheController::IE_EngineRunSound() {
    // Cancels a pending stop sequence first; otherwise its stop clip could still play over the
    // starting engine.
    StopRoutine("IE_EngineStopSound");
    co_await engine::WaitForFixedUpdate{};
    if (auto* a = VehicleCommon::Audio()) a->StopLater(ClipName(SoundRole::Stopping, inHall), 0, false);
    co_await engine::WaitForFixedUpdate{};
    if (auto* a = VehicleCommon::Audio()) a->Play(ClipName(SoundRole::Power, inHall), false, 1, 1);
    co_await engine::WaitForSeconds(kEnginePowerWait);
    // inHall is read again after the wait, so a hall entered during the power-up clip gets the
    // matching loop. SwapEngineLoop could not have done this, as no loop was playing yet.
    if (auto* a = VehicleCommon::Audio()) a->Play(ClipName(SoundRole::Running, inHall), true, 1, 1);
}

engine::Routine ChacheController::IE_EngineStopSound() {
    StopRoutine("IE_EngineRunSound");
    co_await engine::WaitForFixedUpdate{};
    if (auto* a = VehicleCommon::Audio()) {
        // The engine may be stopped during power-up or while running, so both clips are ended.
        a->StopLater(ClipName(SoundRole::Power, inHall), 0, false);
        a->StopLater(ClipName(SoundRole::Running, inHall), 0, false);
    }
    // Leaves one physics step between ending the old clips and starting the stop clip, as the
    // start sequence does.
    co_await engine::WaitForFixedUpdate{};
    if (auto* a = VehicleCommon::Audio()) a->Play(ClipName(SoundRole::Stopping, inHall), false, 1, 1);
}

namespace {
const engine::Registrar<ChacheController> reg("ChacheController", [](auto& t) {
    t.template base<BaseLvdaiCheController>();
    t.field("moveableArm", &ChacheController::moveableArm)
        .field("carHitAudioNames", &ChacheController::carHitAudioNames);
    t.method("LockForLift", &ChacheController::LockForLift)
        .method("LiftWheel", &ChacheController::LiftWheel)
        .method("StartFixRotation", &ChacheController::StartFixRotation);
});
}  // namespace

}  // namespace game
