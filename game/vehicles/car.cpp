/*
 * Turns finger presses and level commands into wheel torque, wheel braking and engine sounds. Both
 * go through SetMoveState, which sets drag and rotation locks on the wheels, starts the sounds the
 * state calls for and records it; FixedUpdate then reads the recorded state to choose the torque.
 * A lifted finger passes through DelayInertia, a timed stage before coasting. Sound routines run
 * under names and stop one another by name, to keep a late one from starting its loop over a newer
 * sound. Start has to run first, as it finds the body and measures the wheels.
 */
#include "game/vehicles/car.h"

#include <algorithm>
#include <cmath>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/ui/ui_event_system.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/user_input.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

using S = Car::CarMoveState;

// A finger level with the car counts as right. With the car at 400 and the finger at 700, a
// velocity of -2 gives RightMove, while -4 gives Brake, so a fast car is stopped before it can be
// reversed.
Car::CarMoveState Car::FingerDownState(float carScreenX, float fingerX, float vx) {
    if (carScreenX <= fingerX) return vx <= -kBrakeSpeed ? S::Brake : S::RightMove;
    return vx >= kBrakeSpeed ? S::Brake : S::LeftMove;
}

float Car::WheelTorque(CarMoveState s, float vx, float speedCap, float acc) {
    // The cap looks at the body's speed in both directions, so a car over it gets no torque even
    // towards a standstill. Exactly at the cap it is still driven.
    if (std::fabs(vx) > speedCap) return 0;
    if (s == S::LeftMove) return acc * kTorquePerAcceleration;
    if (s == S::RightMove) return -acc * kTorquePerAcceleration;
    // DelayInertia also ends here: during the delay the wheels get no torque but keep the zero
    // drag of the drive.
    return 0;
}

float Car::SpinLimitedTorque(float torque, float omega, float inertia, float radius, float speedCap,
                             float dt) {
    // Without a known radius or inertia no limit can be worked out, so the torque passes through
    // uncut.
    if (torque == 0 || inertia <= 0 || radius <= 0 || dt <= 0) return torque;
    const float sign = torque > 0 ? 1.0f : -1.0f;  // counter-clockwise (positive) rolls to the left
    const float capRad = speedCap / radius;
    const float spinRad = sign * omega * engine::kDeg2Rad;  // spin in the driven sense
    // The torque that would bring the wheel exactly to the cap in one step. With cap 8, radius
    // 0.5, inertia 0.1 and dt 0.02, a wheel at 15 rad/s has room 0.1 x (16 - 15) / 0.02 = 5, so a
    // torque of -10 becomes -5.
    const float room = inertia * (capRad - spinRad) / dt;
    // A wheel already past the cap has negative room; clamping at 0 lets it run on instead of
    // driving it backwards.
    return sign * std::clamp(room, 0.0f, std::fabs(torque));
}

float Car::UprightTorque(float z, float clamp) {
    return kUprightTorque * VehicleCommon::RightingSign(z, clamp);
}

// The front wheel must stay at index 0: SetWheels treats that slot apart, and m_wheelRadius uses
// the same order.
std::array<engine::Rigidbody2D*, 3> Car::Wheels() const {
    return {frontWheel.get(), backWheel.get(), additionalWheel.get()};
}

void Car::SetWheels(float drag, bool freezeFront, bool freezeOthers) {
    auto w = Wheels();
    for (size_t i = 0; i < w.size(); ++i) {
        if (!w[i]) continue;
        w[i]->angularDrag = drag;
        w[i]->setFreezeRotation(i == 0 ? freezeFront : freezeOthers);
    }
}

void Car::Start() {
    bodyRig = engine::Handle<engine::Rigidbody2D>(gameObject().getComponent<engine::Rigidbody2D>());
    // The body's centre of mass is taken from the marker's local position, so moving carCOM in the
    // scene changes how easily the vehicle tips.
    if (bodyRig && carCOM) {
        const engine::Vec3 p = carCOM->transform().localPosition();
        bodyRig->setCenterOfMass({p.x, p.y});
    }
    const auto w = Wheels();
    for (size_t i = 0; i < w.size(); ++i) {
        auto* circle = w[i] ? w[i]->gameObject().getComponent<engine::CircleCollider2D>() : nullptr;
        // World scale turns the collider's radius into the real one; fabs keeps it positive on a
        // mirrored vehicle. A radius of 0 switches the spin limit off for that wheel.
        m_wheelRadius[i] = circle ? circle->radius * std::fabs(w[i]->transform().lossyScale().x) : 0;
    }
    if (m_userInput && touchSubscribed) Subscribe(true);
    if (!isMute && hasEngineerAudio) StartSound("IE_StartAudio", IE_StartAudio());
}

void Car::OnDestroy() { Subscribe(false); }

void Car::Subscribe(bool on) {
    UserInput* in = m_userInput.get();
    if (!in) return;
    // m_subscribedNow records what is really attached, so repeated calls neither add the handlers
    // twice nor remove them twice.
    if (on && !m_subscribedNow) {
        if (in->fingerDown) in->fingerDown->onFingerDown.add(this, &Car::OnFingerDown);
        if (in->fingerUp) in->fingerUp->onFingerUp.add(this, &Car::OnFingerUp);
        m_subscribedNow = true;
    } else if (!on && m_subscribedNow) {
        if (in->fingerDown) in->fingerDown->onFingerDown.remove(this, &Car::OnFingerDown);
        if (in->fingerUp) in->fingerUp->onFingerUp.remove(this, &Car::OnFingerUp);
        m_subscribedNow = false;
    }
}

// touchSubscribed is the wish that Start reads: turning touch off before Start keeps the handlers
// from being attached there. Without a UserInput the wish stays unchanged.
void Car::SetTouchInput(bool on) {
    if (!m_userInput) return;
    if (on) {
        Subscribe(true);
        touchSubscribed = true;
    } else if (touchSubscribed) {
        Subscribe(false);
        touchSubscribed = false;
    }
}

void Car::StartSound(const char* name, engine::Routine r) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(name, std::move(r));
}

void Car::SetMoveState(CarMoveState state) {
    // Repeating the current state does nothing, so a command sent again and again does not restart
    // its sounds.
    if (state == moveState) return;
    // A pending end of DelayInertia belongs to the finger that was lifted; any other command
    // supersedes it (a level driving the vehicle right after a lift must not be coasted).
    if (state != S::DelayInertia) CancelDelayInertia();
    switch (state) {
        case S::Inertia:
            if (!isMute) StartSound("IE_SpeedDownSounds", IE_SpeedDownSounds());
            SetWheels(8, false, false);
            if (isContainPlayer && m_player) m_player->SetIdle();
            break;
        case S::LeftMove:
        case S::RightMove:
            if (!isMute) StartSound("IE_SpeedUpSounds", IE_SpeedUpSounds());
            SetWheels(0, false, false);
            if (isContainPlayer && m_player) m_player->SetDrive();
            break;
        case S::Brake:
            // Brake sounds need real movement. The low-speed lock in FixedUpdate brakes below 1,
            // so parking stays silent and leaves the running sounds alone.
            if (!isMute && bodyRig && std::fabs(bodyRig->velocity().x) > 1)
                StartSound("IE_BrakeSounds", IE_BrakeSounds());
            // Heavy drag on the wheels, but just the front one is locked against turning.
            SetWheels(100, true, false);
            if (isContainPlayer && m_player) m_player->SetIdle();
            break;
        case S::DelayInertia:
            // Drag, sounds and the driver's pose are left as they were until the delay ends, so a
            // quick new press carries on the drive without a coasting phase.
            Invoke("EndDelayInertia", delayTime);
            break;
    }
    moveState = state;
}

void Car::EndDelayInertia() {
    // The state is checked again so that a late call cannot turn a newer command into coasting.
    if (moveState == S::DelayInertia) SetMoveState(S::Inertia);
}

void Car::StopWheelSpin() {
    for (auto* w : Wheels())
        if (w) w->setAngularVelocity(0);
}

void Car::FixedUpdate() {
    if (!bodyRig) return;
    const float vx = bodyRig->velocity().x;
    if (const float t = WheelTorque(moveState, vx, driveSpeed, acceleration); t != 0) DriveWheels(t);
    if (const float t = UprightTorque(transform().angleZ(), clampRotate); t != 0) bodyRig->AddTorque(t);
    // Coasting alone leads to parking; a driven car starting from rest is also below 1 and must
    // not be braked.
    if (useLowSpeedLock && moveState == S::Inertia && std::fabs(vx) < 1) SetMoveState(S::Brake);
}

void Car::DriveWheels(float torque) {
    const float dt = engine::Time::fixedDeltaTime();
    const auto w = Wheels();
    // Each wheel gets the full torque, cut by its own spin, so one spinning freely in the air is
    // held back while a gripping one still pulls.
    for (size_t i = 0; i < w.size(); ++i)
        if (w[i])
            w[i]->AddTorque(SpinLimitedTorque(torque, w[i]->angularVelocity(), w[i]->inertia(),
                                              m_wheelRadius[i], driveSpeed, dt));
}

void Car::OnFingerDown(const engine::FingerEvent& e) {
    // A press that picked something or landed on a widget is not steering.
    if (e.picked) return;
    if (engine::UI::isOverWidget(e.position)) return;
    CancelDelayInertia();
    const float carX = VehicleCommon::ScreenX(transform().position());
    const float vx = bodyRig ? bodyRig->velocity().x : 0;
    SetMoveState(FingerDownState(carX, e.position.x, vx));
}

void Car::OnFingerUp(const engine::FingerEvent&) {
    // A Brake caused by an opposite finger outlasts the lift; a drive alone goes on to coasting.
    if (moveState == S::LeftMove || moveState == S::RightMove) SetMoveState(S::DelayInertia);
}

void Car::StopEngineSounds() {
    // The routines go first, or one still waiting for its clip to end would start a loop after the
    // sounds were stopped.
    StopRoutine("IE_SpeedUpSounds");
    StopRoutine("IE_SpeedDownSounds");
    auto* a = VehicleCommon::Audio();
    if (!a) return;
    for (const std::string* n : {&power, &highSpeed, &stop, &idle})
        if (a->IsPlaying(*n)) a->StopLater(*n, 0, false);
}

engine::Routine Car::IE_StartAudio() {
    auto* a = VehicleCommon::Audio();
    if (!a) co_return;
    a->Play(fireAudioName, false, 1, 1);
    while (a->IsPlaying(fireAudioName)) co_await engine::NextFrame{};
    a->Play(idle, true, volume, 1);
}

engine::Routine Car::IE_SpeedUpSounds() {
    // The start-up routine ends by starting the idle loop, which must not come in under the drive.
    StopRoutine("IE_StartAudio");
    StopRoutine("IE_SpeedDownSounds");
    // A hard brake's tail would otherwise start the idle loop under the drive.
    StopRoutine("IE_BrakeSounds");
    auto* a = VehicleCommon::Audio();
    if (!a) co_return;
    a->StopLater(stop, 0, false);
    a->StopLater(idle, 0, false);
    a->PlayOnce(power, volume);
    while (a->IsPlaying(power)) co_await engine::NextFrame{};
    a->Play(highSpeed, true, volume, 1);
}

engine::Routine Car::IE_SpeedDownSounds() {
    // Otherwise the speed-up routine could see its power clip end here and start the high-speed
    // loop on a coasting car.
    StopRoutine("IE_SpeedUpSounds");
    auto* a = VehicleCommon::Audio();
    if (!a) co_return;
    a->StopLater(power, 0, false);
    a->StopLater(highSpeed, 0, false);
    a->PlayOnce(stop, volume);
    while (a->IsPlaying(stop)) co_await engine::NextFrame{};
    a->Play(idle, true, volume, 1);
}

engine::Routine Car::IE_BrakeSounds() {
    StopEngineSounds();
    co_await engine::WaitForFixedUpdate{};
    auto* a = VehicleCommon::Audio();
    if (a && !brakeAudioNames.empty()) a->PlayRandom(brakeAudioNames, false);
    co_await engine::WaitForSeconds(0.5f);
    // A new drive normally stops this routine through IE_SpeedUpSounds. One begun while isMute is
    // set starts no sound routine, so the state is checked here too.
    if (moveState == S::LeftMove || moveState == S::RightMove) co_return;
    if ((a = VehicleCommon::Audio())) a->Play(idle, true, volume, 1);
}

namespace {
const engine::Registrar<Car> reg("Car", [](auto& t) {
    t.field("isMute", &Car::isMute)
        .field("hasEngineerAudio", &Car::hasEngineerAudio)
        .field("delayTime", &Car::delayTime)
        .field("volume", &Car::volume)
        .field("power", &Car::power)
        .field("highSpeed", &Car::highSpeed)
        .field("idle", &Car::idle)
        .field("stop", &Car::stop)
        .field("fireAudioName", &Car::fireAudioName)
        .field("brakeAudioNames", &Car::brakeAudioNames)
        .field("frontWheel", &Car::frontWheel)
        .field("backWheel", &Car::backWheel)
        .field("additionalWheel", &Car::additionalWheel)
        .field("carCOM", &Car::carCOM)
        .field("driveSpeed", &Car::driveSpeed)
        .field("acceleration", &Car::acceleration)
        .field("clampRotate", &Car::clampRotate)
        .field("useLowSpeedLock", &Car::useLowSpeedLock)
        .field("m_userInput", &Car::m_userInput)
        .field("isContainPlayer", &Car::isContainPlayer)
        .field("m_player", &Car::m_player);
    // additionalWheel is left out because a vehicle may have two wheels; loops over Wheels skip an
    // empty slot.
    t.required("frontWheel").required("backWheel").required("carCOM");
    // SetMoveState and CancelDelayInertia refer to EndDelayInertia by string, so a rename has to
    // cover those places as well.
    t.method("EndDelayInertia", &Car::EndDelayInertia)
        .method("CancelDelayInertia", &Car::CancelDelayInertia)
        .method("StopWheelSpin", &Car::StopWheelSpin)
        .method("StopEngineSounds", &Car::StopEngineSounds)
        .method("DriveLeft", &Car::DriveLeft)
        .method("DriveRight", &Car::DriveRight)
        .method("Brake", &Car::Brake)
        .method("Coast", &Car::Coast);
});
}  // namespace

}  // namespace game
