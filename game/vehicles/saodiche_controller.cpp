/*
 * Runs the sweeper's scripted side effects on top of the tracked drive it inherits. Brake and
 * drive events push the arm, and callers start and stop the washer and the absorber. Timed work
 * runs as named routines, and the stop methods end a routine by the same name before they silence
 * its sounds. isWashing decides whether a washer start or stop changes anything, and the
 * class-wide broom flag is written along with it. The bus wash ties these parts together in one
 * long routine that takes input away and gives it back.
 */
#include "game/vehicles/saodiche_controller.h"

#include <memory>

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/data/registry.h"
#include "engine/render/particles/particle_system.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/car.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/saodiche_level.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

// StartWasher sets this flag, and StopWasher and OnDestroy clear it. Because it is shared by the
// whole class, it says nothing about which sweeper is washing.
bool Scene2SaobaBase::canSaobaTranslate = false;

using L = BaseLvdaiCheController::LvdaiControlState;

namespace {
// Audio() is null without the application root, so these helpers then skip the sound and the
// sequences around them carry on.
void PlayOnce(const char* name) {
    if (auto* a = VehicleCommon::Audio()) a->Play(name, false, 1, 1);
}
void PlayLoop(const char* name) {
    if (auto* a = VehicleCommon::Audio()) a->Play(name, true, 1, 1);
}
void StopNow(const char* name) {
    if (auto* a = VehicleCommon::Audio()) a->StopLater(name, 0, false);
}
// A missing sound manager counts as not playing, so a routine that waits for a sound to end goes
// on at once instead of waiting for ever.
bool IsPlaying(const char* name) {
    auto* a = VehicleCommon::Audio();
    return a && a->IsPlaying(name);
}
}  // namespace

// Braking throws the arm on in the old direction. From LeftMove k is 0.7, IE_ArmPush makes that a
// force of -100 * 0.7 = -70 along the body's right, and so the arm swings left.
float SaodicheController::BrakeSway(LvdaiControlState before) {
    if (before == L::LeftMove) return kArmSway;
    if (before == L::RightMove) return -kArmSway;
    return 0;
}

// The signs are the reverse of BrakeSway, because the arm lags behind a vehicle that sets off.
// LeftMove gives k = -0.7, which is a force of +70 to the right.
float SaodicheController::DriveSway(LvdaiControlState now) {
    if (now == L::LeftMove) return -kArmSway;
    if (now == L::RightMove) return kArmSway;
    return 0;
}

void SaodicheController::Start() {
    BaseLvdaiCheController::Start();
    onBrakeAction.add(this, &SaodicheController::SwayArmOnBrake);
    onDriveAction.add(this, &SaodicheController::SwayArmOnDrive);
}

void SaodicheController::OnDestroy() {
    // The broom's flag is class-wide: a washer that ends with its scene must not leave it set.
    if (isWashing) Scene2SaobaBase::canSaobaTranslate = false;
    BaseLvdaiCheController::OnDestroy();
}

// ---- arm sway ----

void SaodicheController::SwayArmOnBrake() {
    // Runs inside the brake, while the state is still the one before it.
    if (const float k = BrakeSway(moveState); k != 0) StartNamed("IE_ArmPush", IE_ArmPush(k));
}

void SaodicheController::SwayArmOnDrive() {
    if (const float k = DriveSway(moveState); k != 0) StartNamed("IE_ArmPush", IE_ArmPush(k));
}

// The force follows the body's own right vector, read again each step, so a tilted sweeper still
// pushes its arm along its length. The push is spread over three fixed steps.
engine::Routine SaodicheController::IE_ArmPush(float k) {
    for (int i = 0; i < kArmPushSteps; ++i) {
        if (carArmRig) {
            const engine::Vec3 r = transform().right();
            const float f = -kArmPushForce * k;
            carArmRig->AddForce({r.x * f, r.y * f});
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

// ---- washer ----

engine::Rigidbody2D* SaodicheController::WasherBody() const {
    return washerNode ? washerNode->getComponent<engine::Rigidbody2D>() : nullptr;
}

// Null when the node is unset or has no hinge. Callers test the result, so a head without these
// components just skips that part.
engine::HingeJoint2D* SaodicheController::WasherHinge() const {
    return washerNode ? washerNode->getComponent<engine::HingeJoint2D>() : nullptr;
}

Scene2WasherNodeBase* SaodicheController::WasherLevelNode() const {
    return washerNode ? washerNode->getComponent<Scene2WasherNodeBase>() : nullptr;
}

void SaodicheController::SetWasherHinge(bool on) {
    if (auto* h = WasherHinge()) h->setEnabled(on);
    // The head's body takes part in physics only while it hangs on its hinge; otherwise it rides
    // on the sweeper as part of it (a free body would stay behind whenever the sweeper is
    // shoved or bumps).
    if (auto* rb = WasherBody()) rb->simulated = on;
}

void SaodicheController::SetWasherConstraints(engine::RigidbodyConstraints2D c) {
    if (auto* rb = WasherBody()) rb->constraints = c;
}

void SaodicheController::PlaceTargetAtWasher() {
    if (arm_washerNodeTarget && washerNode)
        arm_washerNodeTarget->transform().setPosition(washerNode->transform().position());
}

void SaodicheController::StartWasher(bool withSweepSound) {
    if (isWashing) {
        // Running already: replace the rotation (an orphaned endless tween would spin for ever)
        // and keep the one alarm blink.
        washerTween.kill();
    } else {
        StartAlarm();
    }
    // Set even without a washerNode, so that StopWasher still ends the alarm and clears the
    // broom's flag.
    isWashing = true;
    // One relative turn of -360 degrees a second, restarted endlessly. Linear easing keeps the
    // speed even where one turn meets the next.
    if (washerNode)
        washerTween =
            engine::tween::rotateZ(*washerNode, -360, 1, engine::RotateMode::Fast, engine::Space::Self)
                .relative()
                .ease(engine::Ease::Linear)
                .loops(engine::kInfiniteLoops, engine::LoopType::Restart);
    if (withSweepSound) StartNamed("IE_SweepSound", IE_SweepSound());
    Scene2SaobaBase::canSaobaTranslate = true;
}

void SaodicheController::StopWasher(bool stopSweepSound) {
    // The guard keeps a repeated stop, or one for a washer that never ran, from playing the
    // sweep's ending sound. The player's happy reaction lies outside it and comes with each call.
    if (isWashing) {
        StopAlarm();
        washerTween.kill();
        washerTween.reset();
        isWashing = false;
        Scene2SaobaBase::canSaobaTranslate = false;
        if (stopSweepSound) StopSweepSound();
    }
    if (player) player->PlayHappy();
}

void SaodicheController::StartAlarm() { StartNamed("IE_AlarmBlink", IE_AlarmBlink()); }

// The routine may be stopped in the lit half of a blink, so the lamp is put out here. The alarm
// sound is a loop and needs its own stop.
void SaodicheController::StopAlarm() {
    StopRoutine("IE_AlarmBlink");
    if (alarmLight) alarmLight->setActive(false);
    StopNow("alarm_truck");
}

engine::Routine SaodicheController::IE_AlarmBlink() {
    PlayLoop("alarm_truck");
    // On for 0.25 s and off for 0.25 s gives two blinks a second. The loop has no exit of its own;
    // StopAlarm ends it by name.
    for (;;) {
        if (alarmLight) alarmLight->setActive(true);
        co_await engine::WaitForSeconds(0.25f);
        if (alarmLight) alarmLight->setActive(false);
        co_await engine::WaitForSeconds(0.25f);
    }
}

engine::Routine SaodicheController::IE_SweepSound() {
    PlayOnce("sweep_start");
    while (IsPlaying("sweep_start")) co_await engine::WaitForFixedUpdate{};
    PlayLoop("sweep");
}

void SaodicheController::StopSweepSound() {
    // The routine must go first. Once sweep_start is silenced, a routine still waiting on it would
    // see it end and start the sweep loop.
    StopRoutine("IE_SweepSound");
    StopNow("sweep_start");
    StopNow("sweep");
    PlayOnce("sweep_stop");
}

// The body is frozen before the tween so that physics doesn't pull against the one-second slide.
// It stays frozen until ReturnWasherNode or a bounce loosens it to FreezeRotation.
void SaodicheController::MoveWasherNode(engine::Vec3 localPos, bool startWasher) {
    SetWasherConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    if (washerNode) engine::tween::move(*washerNode, localPos, 1, engine::Space::Self);
    if (startWasher) StartWasher(true);
}

void SaodicheController::ReturnWasherNode() {
    if (!washerNode) return;
    // The head keeps spinning while it slides back. Only on arrival is the body loosened and the
    // washer stopped, together with the sweep sound.
    engine::tween::move(*washerNode, kWasherRest, 1, engine::Space::Self).onComplete(*this, [this] {
        SetWasherConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        StopWasher(true);
    });
}

void SaodicheController::BounceWasherNode() { StartNamed("IE_WasherBounce", IE_WasherBounce()); }

engine::Routine SaodicheController::IE_WasherBounce() {
    co_await engine::WaitForFixedUpdate{};
    SetWasherConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    // The target starts from where the head is now, so the bounce doesn't begin with a jump.
    PlaceTargetAtWasher();
    SetWasherHinge(true);
    if (arm_washerNodeTarget)
        engine::tween::moveY(*arm_washerNodeTarget, 2, 1, engine::Space::Self)
            .loops(3, engine::LoopType::Yoyo);
    // Matches the three one-second legs of the tween above, so the hinge lets go when the target
    // comes to rest.
    co_await engine::WaitForSeconds(3);
    SetWasherHinge(false);
}

// ---- absorber ----

void SaodicheController::SetSuckWaterColor(engine::Color color) {
    if (!suckWaterFx) return;
    if (auto* ps = suckWaterFx->getComponent<engine::ParticleSystem>()) ps->startColor = color;
}

void SaodicheController::SetAbsorberAnimation(const char* name, bool loop) {
    if (m_XishuiAnimation) m_XishuiAnimation->SetAnimation(0, name, loop);
}

// The white variant has its own animation run and adds a second set of sounds to the common one.
// The washer is started without the sweep sound, which would otherwise play over the absorber's.
void SaodicheController::StartAbsorb(bool startWasher, bool whiteWater) {
    if (whiteWater) {
        StartNamed("IE_XishuiRun2", IE_XishuiRun2());
        StartNamed("IE_PlayAbsorbWhiteAnimation", IE_PlayAbsorbWhiteAnimation());
    } else {
        StartNamed("IE_XishuiRun1", IE_XishuiRun1());
    }
    StartNamed("IE_AbsorbSound", IE_AbsorbSound());
    if (startWasher) StartWasher(false);
}

void SaodicheController::EndAbsorb(bool ending2, bool stopSweepSound, bool stopAbsorbSounds) {
    // Both starts end here: a plain start still running would put its loop over the ending and
    // switch the effect back on after it was put out.
    StopRoutine("IE_XishuiRun1");
    StopRoutine("IE_XishuiRun2");
    if (stopAbsorbSounds) StopAbsorbSounds();
    SetAbsorberAnimation(ending2 ? "ending2" : "ending1", false);
    if (App::Exists()) {
        // The effect stays on for the first half second of the ending animation. Its start colour
        // is then left clear, so SetSuckWaterColor has to be called again before a later run shows
        // coloured water.
        App::Tool().DelayCall(*this, 0.5f, [this] {
            if (suckWaterFx) suckWaterFx->setActive(false);
            SetSuckWaterColor(engine::Color::clear());
        });
        // The washer outlasts the effect by a second. If it was never started, StopWasher only
        // plays the happy reaction.
        App::Tool().DelayCall(*this, 1.5f, [this, stopSweepSound] { StopWasher(stopSweepSound); });
    }
    if (player) player->PlayHappy();
}

void SaodicheController::StopAbsorbSounds() {
    // Stopped before the sounds, because a routine still in its 0.2 s wait would start the absorb
    // loop after the stop.
    StopRoutine("IE_AbsorbSound");
    StopNow("absorb_start");
    StopNow("absorb");
    PlayOnce("absorb_stop");
    StopRoutine("IE_PlayAbsorbWhiteAnimation");
    StopNow("absorb_white_star");
    StopNow("absorb_white");
    PlayOnce("absorb_white_stop");
}

engine::Routine SaodicheController::IE_AbsorbSound() {
    PlayOnce("absorb_start");
    co_await engine::WaitForSeconds(0.2f);
    PlayLoop("absorb");
}

engine::Routine SaodicheController::IE_PlayAbsorbWhiteAnimation() {
    // The same one-second wait as in IE_XishuiRun2, so the white sounds begin as the water effect
    // comes on.
    co_await engine::WaitForSeconds(1);
    PlayOnce("absorb_white_star");
    if (IsPlaying("absorb_white_star")) co_await engine::WaitForFixedUpdate{};
    PlayLoop("absorb_white");
}

// The effect comes on after 1 s and the running loop takes over at 1 + 0.667 = 1.667 s.
// IE_XishuiRun2 has a longer start and reaches its loop at 2.333 s.
engine::Routine SaodicheController::IE_XishuiRun1() {
    SetAbsorberAnimation("starting1", false);
    co_await engine::WaitForSeconds(1);
    if (suckWaterFx) suckWaterFx->setActive(true);
    co_await engine::WaitForSeconds(0.667f);
    SetAbsorberAnimation("running1", true);
}

engine::Routine SaodicheController::IE_XishuiRun2() {
    SetAbsorberAnimation("starting2", false);
    co_await engine::WaitForSeconds(1);
    if (suckWaterFx) suckWaterFx->setActive(true);
    co_await engine::WaitForSeconds(1.333f);
    SetAbsorberAnimation("running2", true);
}

// ---- the bus wash ----

void SaodicheController::WashBus() { StartNamed("IE_WashBus", IE_WashBus()); }

// Input and the long idle are switched off here, and each way out has to restore both. Giving up
// on the drive does so at once; the full wash restores the idle after the washing and the input
// near the end.
engine::Routine SaodicheController::IE_WashBus() {
    if (player) player->DisableLongIdle();
    SetInputEnabled(false);
    enum class Drive { Under, Arrived, GaveUp };
    // The two callbacks write the outcome, and the loop below polls it once per fixed step.
    auto drive = std::make_shared<Drive>(Drive::Under);  // outlives this routine if it is stopped
    DriveToX(
        kWashBusX, 5, [drive] { *drive = Drive::Arrived; }, [drive] { *drive = Drive::GaveUp; });
    while (*drive == Drive::Under) co_await engine::WaitForFixedUpdate{};
    if (*drive == Drive::GaveUp) {  // no wash short of the bus: the child drives on
        SetInputEnabled(true);
        if (player) player->EnableLongIdle();
        co_return;
    }
    co_await engine::WaitForSeconds(0.5f);

    // Washing: the sweeper creeps along the bus while the head goes up and down its side.
    if (bus)
        for (auto* dirt : bus->getComponentsInChildren<Scene2BusDirtyBase>(true)) dirt->MakeWashable();
    PlayOnce("clean_car");
    speed = kWashSpeed;
    SetMoveState(L::RightMove);
    autoHorizontal = 1;
    StartWasher(true);
    SetWasherHinge(true);
    PlaceTargetAtWasher();
    if (auto* node = WasherLevelNode()) node->RunBrushes(kBrushSeconds);
    // Six legs of 1.3 s take 7.8 s. An even number of yoyo legs brings the target back to its
    // starting height, and then the head is unhinged and the sweeper brakes.
    if (arm_washerNodeTarget)
        engine::tween::moveY(*arm_washerNodeTarget, 3, 1.3f, engine::Space::Self)
            .ease(engine::Ease::Linear)
            .loops(6, engine::LoopType::Yoyo)
            .onComplete(*this, [this] {
                SetWasherHinge(false);
                StopWasher(true);
                SetMoveState(L::Brake);
                autoHorizontal = 0;
                speed = kArrivedSpeed;
                arrivedTheTarget = false;
                if (auto* node = WasherLevelNode()) node->canCleanBus = false;
            });
    // Half a second longer than the 7.8 s of legs, so the completion above has stopped the washer
    // before the bus celebrates.
    co_await engine::WaitForSeconds(8.3f);

    if (busParticle)
        if (auto* ps = busParticle->getComponent<engine::ParticleSystem>()) ps->Play();
    PlayOnce("car_bell");
    if (player) player->EnableLongIdle();
    if (bus && bus->transform().childCount() > 0)
        if (auto* skel = bus->transform().child(0)->getComponent<engine::SkeletonAnimation>()) {
            // One of two joyful clips plays once at about even odds, and the looping drive clip is
            // queued behind it.
            skel->SetAnimation(0, engine::Random::value() > 0.5f ? "idle03_joyful" : "idle03_joyful2", false);
            skel->AddAnimation(0, "idle01_driving", true, 0);
        }
    PlayOnce("dino_red_happy");
    co_await engine::WaitForSeconds(1);

    if (bus)
        if (auto* car = bus->getComponent<Car>()) car->SetMoveState(Car::CarMoveState::RightMove);
    PlayOnce("car_power");
    co_await engine::WaitForSeconds(0.8f);

    if (player) player->PlayHappyLater(0.5f);
    PlayOnce("car_high_speed_end");
    co_await engine::WaitForSeconds(2.2f);

    // The child steers again 0.8 + 2.2 = 3 s after the bus sets off. The bus is hidden only 1.2 s
    // later, when it has had time to drive away.
    SetInputEnabled(true);
    co_await engine::WaitForSeconds(1.2f);
    if (bus) bus->setActive(false);
}

namespace {
// The strings are the registered keys, so a C++ member can be renamed without changing its key.
const engine::Registrar<SaodicheController> reg("SaodicheController", [](auto& t) {
    t.template base<BaseLvdaiCheController>();
    t.field("carArmRig", &SaodicheController::carArmRig)
        .field("m_XishuiAnimation", &SaodicheController::m_XishuiAnimation)
        .field("washerNode", &SaodicheController::washerNode)
        .field("arm_washerNodeTarget", &SaodicheController::arm_washerNodeTarget)
        .field("suckWaterFx", &SaodicheController::suckWaterFx)
        .field("busParticle", &SaodicheController::busParticle)
        .field("bus", &SaodicheController::bus)
        .field("alarmLight", &SaodicheController::alarmLight);
    t.method("ReturnWasherNode", &SaodicheController::ReturnWasherNode)
        .method("BounceWasherNode", &SaodicheController::BounceWasherNode)
        .method("WashBus", &SaodicheController::WashBus)
        .method("StartFixRotation", &SaodicheController::StartFixRotation)
        .method("StartAlarm", &SaodicheController::StartAlarm)
        .method("StopAlarm", &SaodicheController::StopAlarm)
        .method("StopSweepSound", &SaodicheController::StopSweepSound)
        .method("StopAbsorbSounds", &SaodicheController::StopAbsorbSounds);
});
}  // namespace

}  // namespace game
