/*
 * Drives a tracked vehicle either by the child's finger or by a DriveToX command. Both go through
 * SetMoveState, which starts or ends the push, the sounds and the driver's pose, and FixedUpdate
 * then moves the transform and turns the wheels by the state it finds. The finger's steer and
 * autoHorizontal are summed into horizontal, so whoever ends a commanded drive must also clear
 * autoHorizontal. Wall touches gathered by the collision callbacks block a drive toward the wall.
 * A commanded drive ends in Arrive or GiveUp unless it is cancelled, and then it reports nothing.
 */
#include "game/vehicles/base_lvdai_che_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/collision2d.h"
#include "engine/ui/ui_event_system.h"
#include "game/framework/levelbase/base_scene_manager.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/vehicle_hooks.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/user_input.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;

namespace {
// Runs during static initialization, so the hook is in place without any call from elsewhere. It
// answers with horizontal of the first matching component, or nullopt for an object that has none.
const bool kHooksInstalled = [] {
    VehicleHooks::setDriveFactor([](const engine::GameObject& o) -> std::optional<float> {
        for (auto& c : o.components())
            if (auto* v = engine::fastCast<BaseLvdaiCheController>(c.get())) return v->horizontal;
        return std::nullopt;
    });
    return true;
}();
}  // namespace

float BaseLvdaiCheController::RightingTorque(float z, float clamp, float rate) {
    return kRightingTorque * rate * VehicleCommon::RightingSign(z, clamp);
}

// Gives a drive its expected time with some slack. For distance -10 at speed 5 that is 10 / 5 = 2
// s, so the limit is 2 * kDriveSlack + kDriveGrace. A speed of zero or less would make the
// division meaningless, so only the grace remains.
float BaseLvdaiCheController::DriveTimeLimit(float distance, float driveSpeed) {
    const float expected = driveSpeed > 0 ? std::fabs(distance) / driveSpeed : 0;
    return expected * kDriveSlack + kDriveGrace;
}

void BaseLvdaiCheController::Start() {
    if (auto* rb = OwnBody(); rb && carCOM) {
        const engine::Vec3 p = carCOM->transform().localPosition();
        rb->setCenterOfMass({p.x, p.y});
    }
    // inputSubscribed says whether input is wanted, m_subscribedNow whether the handlers are
    // attached. If SetInputEnabled(true) ran before Start, this call changes nothing.
    if (inputSubscribed) Subscribe(true);
}

void BaseLvdaiCheController::OnDestroy() { Subscribe(false); }

// Repeated calls with the same value do nothing, so a handler is not added twice. Without a
// UserInput the flag stays as it was.
void BaseLvdaiCheController::Subscribe(bool on) {
    UserInput* in = m_userInput.get();
    if (!in) return;
    if (on && !m_subscribedNow) {
        if (in->fingerDown) in->fingerDown->onFingerDown.add(this, &BaseLvdaiCheController::OnFingerDown);
        if (in->fingerUp) in->fingerUp->onFingerUp.add(this, &BaseLvdaiCheController::OnFingerUp);
        m_subscribedNow = true;
    } else if (!on && m_subscribedNow) {
        if (in->fingerDown) in->fingerDown->onFingerDown.remove(this, &BaseLvdaiCheController::OnFingerDown);
        if (in->fingerUp) in->fingerUp->onFingerUp.remove(this, &BaseLvdaiCheController::OnFingerUp);
        m_subscribedNow = false;
    }
}

// Routines are started only on an active object; on an inactive one the request is dropped, not
// kept for later.
void BaseLvdaiCheController::StartNamed(const char* name, engine::Routine r) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(name, std::move(r));
}

void BaseLvdaiCheController::SetMoveState(LvdaiControlState state) {
    if (state == moveState) return;
    // Held against a wall the vehicle rests there: a finger still held, or pressed again, on the
    // wall's side does not drive it on into the wall (and the wall's brake would throw it back).
    if ((state == L::LeftMove && WallAhead(-1)) || (state == L::RightMove && WallAhead(1))) return;
    switch (state) {
        case L::LeftMove:
            // The start-up push is given from a standstill, or when the last finger lift came
            // while driving the other way.
            if (moveState == L::Brake || savedMoveState == L::RightMove) StartDrive(-1);
            PlayEngineSound();
            if (player) player->SetDrive();
            moveState = L::LeftMove;
            break;
        case L::RightMove:
            if (moveState == L::Brake || savedMoveState == L::LeftMove) StartDrive(1);
            PlayEngineSound();
            if (player) player->SetDrive();
            moveState = L::RightMove;
            break;
        case L::Brake:
            OnBrake();
            moveState = L::Brake;
            break;
        case L::DelayBrake:
            // moveState is left alone here, so FixedUpdate keeps driving until IE_DelayedBrake
            // sets Brake. savedMoveState remembers the direction for the push test above.
            savedMoveState = moveState;
            StartNamed("IE_DelayedBrake", IE_DelayedBrake());
            break;
    }
}

// Does the work of stopping but leaves moveState to its callers, which set Brake afterwards.
// Listeners of onBrakeAction therefore still see the old state, and a state they set themselves is
// overwritten.
void BaseLvdaiCheController::OnBrake() {
    autoHorizontal = 0;
    StopRoutine("IE_Accelerate");  // a start-up push does not outlast the drive it started
    onBrakeAction();
    if (player) player->SetIdle();
    if (gameObject().activeInHierarchy()) PlayEngineStopSound();
}

// Removes only the part of the velocity that lies along the vehicle's right axis. With right (1,
// 0) and velocity (3, -2), along is 3 and (0, -2) remains, so falling or settling goes on. Off the
// ground nothing is changed.
void BaseLvdaiCheController::HoldAtMark() {
    // What is left of the start-up push would slide the vehicle on past the place it stopped at.
    if (!inContact || !carBodyRig) return;
    const engine::Vec3 r = transform().right();
    const engine::Vec2 v = carBodyRig->velocity();
    const float along = v.x * r.x + v.y * r.y;
    carBodyRig->setVelocity({v.x - along * r.x, v.y - along * r.y});
}

// Ends with the same effects as SetMoveState(Brake), including autoHorizontal = 0. That is why
// DriveToX cancels a pending one first: it would otherwise stop the new drive midway.
engine::Routine BaseLvdaiCheController::IE_DelayedBrake() {
    co_await engine::WaitForSeconds(kDelayedBrake);
    OnBrake();
    moveState = L::Brake;
}

void BaseLvdaiCheController::StartDrive(float direction) {
    StartNamed("IE_Accelerate", IE_Accelerate(direction));
    if (!App::Exists()) return;
    // The call comes later, when the vehicle may be gone, so the lambda holds a handle and tests
    // it instead of using this.
    engine::Handle<BaseLvdaiCheController> self(this);
    App::Tool().DelayCall(*this, 0.02f, [self] {
        if (self) self->onDriveAction();
    });
}

engine::Routine BaseLvdaiCheController::IE_Accelerate(float direction) {
    for (int i = 0; i < kPushSteps; ++i) {
        if (carBodyRig) {
            // Toward the drive (a push against it makes every set-off lurch backwards), and by the
            // body's mass, so that every tracked vehicle sets off alike.
            const engine::Vec3 r = transform().right();
            // Twice the mass gets twice the force and so the same acceleration. speed is read anew
            // on each step, so a speed set by IE_DriveToX during the push counts from the next
            // step.
            const float k = kPushPerSpeed * direction * speed * carBodyRig->massInUse();
            carBodyRig->AddForce({r.x * k, r.y * k});
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

void BaseLvdaiCheController::SetInputEnabled(bool on) {
    if (on) {
        if (!m_userInput || inputSubscribed) return;
        Subscribe(true);
        inputSubscribed = true;
    } else {
        // A brake requested by the last lifted finger must not stop what the caller starts next.
        CancelDelayedBrake();
        if (!m_userInput || !inputSubscribed) return;
        Subscribe(false);
        m_userInput->CancelSteer();
        inputSubscribed = false;
    }
}

// Switching off later only detaches the handlers. Unlike SetInputEnabled(false), it neither
// cancels a pending brake nor calls CancelSteer. Without an App the request is dropped.
void BaseLvdaiCheController::SetInputEnabledLater(bool on, float delay) {
    if (!App::Exists()) return;
    engine::Handle<BaseLvdaiCheController> self(this);
    App::Tool().DelayCall(*this, delay, [self, on] {
        if (!self) return;
        if (on) {
            self->SetInputEnabled(true);
        } else if (self->m_userInput && self->inputSubscribed) {
            self->Subscribe(false);
            self->inputSubscribed = false;
        }
    });
}

// Raising the token makes a drive routine that still resumes leave without calling either
// callback.
void BaseLvdaiCheController::CancelDrive() {
    if (m_drive) StopRoutine(m_drive);
    m_drive = {};
    m_driveActive = false;
    ++m_driveToken;
}

// Exactly one of done and gaveUp is called for a drive that runs to its end. Either may be called
// before this method returns: done when the vehicle is already within the tolerance, gaveUp when a
// wall blocks the way. On an inactive object no routine starts and neither is called.
void BaseLvdaiCheController::DriveToX(float x, float driveSpeed, std::function<void()> done,
                                      std::function<void()> gaveUp) {
    CancelDelayedBrake();
    CancelDrive();  // at most one drive: the old one never reports
    const float dx = x - transform().position().x;
    if (std::fabs(dx) <= kArriveTolerance) {
        speed = driveSpeed;
        Arrive(std::move(done));
        return;
    }
    const float dir = dx > 0 ? 1.0f : -1.0f;
    const L want = dir > 0 ? L::RightMove : L::LeftMove;
    SetMoveState(want);
    if (moveState != want) {  // a wall it rests against is in the way
        GiveUp(x, std::move(gaveUp));
        return;
    }
    // FixedUpdate moves by this value even when the finger input is off.
    autoHorizontal = dir;
    if (!gameObject().activeInHierarchy()) return;
    m_driveActive = true;
    m_drive = StartRoutine(IE_DriveToX(x, driveSpeed, std::move(done), std::move(gaveUp), m_driveToken));
}

engine::Routine BaseLvdaiCheController::IE_DriveToX(float x, float driveSpeed, std::function<void()> done,
                                                    std::function<void()> gaveUp, uint64_t token) {
    PlayEngineSound();
    speed = driveSpeed;
    arrivedTheTarget = false;
    const float limit = DriveTimeLimit(x - transform().position().x, driveSpeed);
    const double start = engine::Time::time();
    const float dir = x > transform().position().x ? 1.0f : -1.0f;
    bool arrived = true;
    // Passing the mark counts: a step can be longer than the tolerance window is wide.
    while ((x - transform().position().x) * dir > kArriveTolerance) {
        // The time limit also ends a drive that was braked on the way or is stuck on something
        // WallAhead does not report.
        if (engine::Time::time() - start > limit || WallAhead(dir)) {
            arrived = false;
            break;
        }
        co_await engine::WaitForFixedUpdate{};
    }
    // A newer drive may own m_drive and m_driveActive by now, so a stale routine must not touch
    // them.
    if (token != m_driveToken) co_return;
    // Cleared before the callbacks, because done or gaveUp may call DriveToX again. Its
    // CancelDrive would otherwise stop this very routine, and clearing afterwards would wipe the
    // new drive's state.
    m_driveActive = false;
    m_drive = {};
    if (arrived)
        Arrive(std::move(done));
    else
        GiveUp(x, std::move(gaveUp));
}

// arrivedTheTarget is true while done runs and false after it. Without a done it stays true until
// the next drive routine starts.
void BaseLvdaiCheController::Arrive(std::function<void()> done) {
    speed = kArrivedSpeed;
    SetMoveState(L::Brake);
    HoldAtMark();
    // SetMoveState returns early when the vehicle is already braked, so the stop sound is
    // requested here as well.
    PlayEngineStopSound();
    arrivedTheTarget = true;
    if (done) {
        done();
        arrivedTheTarget = false;
    }
}

void BaseLvdaiCheController::GiveUp(float x, std::function<void()> gaveUp) {
    engine::Log::warning("DriveToX gave up on " + gameObject().name() + " before x " + std::to_string(x));
    speed = kArrivedSpeed;
    SetMoveState(L::Brake);
    HoldAtMark();
    // Repeated here because SetMoveState skips OnBrake when a wall hit has already set Brake.
    autoHorizontal = 0;
    arrivedTheTarget = false;
    if (gaveUp) gaveUp();
}

void BaseLvdaiCheController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (inputSubscribed) {
        // Only a full steer of exactly 1 or -1 changes the state; with other values the current
        // state stays.
        if (UserInput::horizontalFactor == 1.0f)
            SetMoveState(L::RightMove);
        else if (UserInput::horizontalFactor == -1.0f)
            SetMoveState(L::LeftMove);
    }
    if (moveState == L::LeftMove || moveState == L::RightMove) {
        lastSteerFactor = inputSubscribed ? UserInput::horizontalFactor : 0;
        // The clamp keeps finger and command together from doubling the speed: 1 + 1 gives 1,
        // while 1 + -1 gives 0 and the vehicle stays in place.
        horizontal = std::clamp(lastSteerFactor + autoHorizontal, -1.0f, 1.0f);
        if (ani_lvdai) ani_lvdai->SetBool("Move", speed > 0);
        const engine::Vec3 r = transform().right();
        transform().setPosition(transform().position() + r * (speed * dt * horizontal));
        const float sign = moveState == L::RightMove ? -1.0f : 1.0f;  // clockwise when driving right
        for (auto& w : wheels) {
            // A radius of zero would divide by zero below.
            if (!w || w->radius <= 0) continue;
            // Smaller wheels turn faster. At speed 5, dt 0.02, wheelRotateDir 1 and radius 0.5
            // this is 18 * 5 * 0.02 / 0.5 = 3.6 degrees per step.
            const float deg = 18 * speed * dt * static_cast<float>(wheelRotateDir) / w->radius;
            w->gameObject().transform().rotate({0, 0, sign * deg});
        }
    } else {
        horizontal = std::clamp(lastSteerFactor + autoHorizontal, -1.0f, 1.0f);
        if (ani_lvdai) ani_lvdai->SetBool("Move", false);
    }
    if (!inContact || alwaysFixRotate) ApplyRighting();
}

void BaseLvdaiCheController::ApplyRighting() {
    if (auto* rb = OwnBody())
        if (const float t = RightingTorque(transform().angleZ(), clampRotate, autoFixRotateRate); t != 0)
            rb->AddTorque(t);
}

void BaseLvdaiCheController::StartFixRotation() { StartNamed("IE_AutoFixRotation", IE_AutoFixRotation()); }

// Rights the vehicle for kFixSteps physics steps even while it is in contact. Where FixedUpdate
// applies righting too, the two torques add up.
engine::Routine BaseLvdaiCheController::IE_AutoFixRotation() {
    for (int i = 0; i < kFixSteps; ++i) {
        ApplyRighting();
        co_await engine::WaitForFixedUpdate{};
    }
    engine::Log::info("Fix End");
}

// A press on an object is kept as a possible click and does not steer. Otherwise the vehicle must
// be in contact and the press must not be on a widget.
void BaseLvdaiCheController::OnFingerDown(const engine::FingerEvent& e) {
    if (engine::GameObject* picked = e.object()) {
        if (m_SceneManager) pressedObjectName = picked->name();
        return;
    }
    if (!inContact) return;
    if (engine::UI::isOverWidget(e.position)) return;
    CancelDelayedBrake();
    if (m_driveActive) {
        // The child takes over from a commanded drive, and its direction with it.
        CancelDrive();
        // A leftover command of 1 would cancel a finger steer of -1 in FixedUpdate.
        autoHorizontal = 0;
    }
    const float carX = VehicleCommon::ScreenX(transform().position());
    SetMoveState(carX <= e.position.x ? L::RightMove : L::LeftMove);
}

void BaseLvdaiCheController::OnFingerUp(const engine::FingerEvent& e) {
    if (moveState == L::LeftMove || moveState == L::RightMove) SetMoveState(L::DelayBrake);
    engine::GameObject* picked = e.object();
    // A click needs press and lift on objects of the same name; names are compared, not the
    // objects themselves. The empty test keeps a nameless object from matching when no press was
    // recorded.
    if (picked && m_SceneManager && !picked->name().empty() && picked->name() == pressedObjectName)
        m_SceneManager->OnClickObject(*picked);
    pressedObjectName.clear();
}

// Projects each wall normal on the right axis. With right (1, 0) and normal (-1, 0), direction 1
// gives -1, which is compared with -kWallFacing, while direction -1 gives 1 and is no obstacle. A
// floor normal of (0, 1) gives 0.
bool BaseLvdaiCheController::WallAhead(float direction) const {
    const engine::Vec3 r = transform().right();
    for (const WallTouch& w : m_walls)
        if (w.wall && (r.x * w.normal.x + r.y * w.normal.y) * direction < -kWallFacing) return true;
    return false;
}

void BaseLvdaiCheController::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject* o = c.gameObject();
    if (!o || o->name() != "CubeWall") return;
    // One entry is kept for each pair of colliders, so a wall touched by two parts of the vehicle
    // stays known until both have let go.
    m_walls.push_back({c.collider, c.otherCollider, c.normal});
    SetMoveState(L::Brake);
}

void BaseLvdaiCheController::OnCollisionStay2D(const engine::Collision2D& c) {
    // Set by contact with anything, not only walls.
    inContact = true;
    // The normal is refreshed because WallAhead compares it with the current right axis.
    for (WallTouch& w : m_walls)
        if (w.wall.get() == c.collider.get() && w.own.get() == c.otherCollider.get()) w.normal = c.normal;
}

void BaseLvdaiCheController::OnCollisionExit2D(const engine::Collision2D& c) {
    // Leaving one collider clears the flag even if another still touches; the next Stay call sets
    // it again.
    inContact = false;
    std::erase_if(m_walls, [&c](const WallTouch& w) {
        // Entries whose collider no longer exists are dropped too, since no exit could be matched
        // to them.
        return !w.wall || !w.own ||
               (w.wall.get() == c.collider.get() && w.own.get() == c.otherCollider.get());
    });
}

void BaseLvdaiCheController::PlayEngineSound() { StartNamed("IE_EngineRunSound", IE_EngineRunSound()); }
void BaseLvdaiCheController::PlayEngineStopSound() { StartNamed("IE_EngineStopSound", IE_EngineStopSound()); }

engine::Routine BaseLvdaiCheController::IE_EngineRunSound() {
    // The two sound routines stop each other, so a brake during tank_power keeps tank_high_speed
    // from starting afterwards.
    StopRoutine("IE_EngineStopSound");
    co_await engine::WaitForFixedUpdate{};
    if (auto* a = VehicleCommon::Audio()) a->StopLater("tank_stop", 0, false);
    co_await engine::WaitForFixedUpdate{};
    // Fetched again after the wait, since it can be null by then.
    auto* a = VehicleCommon::Audio();
    if (!a) co_return;
    a->Play("tank_power", false, 1, 1);
    while (a->IsPlaying("tank_power")) co_await engine::NextFrame{};
    a->Play("tank_high_speed", true, 1, 1);
}

engine::Routine BaseLvdaiCheController::IE_EngineStopSound() {
    StopRoutine("IE_EngineRunSound");
    co_await engine::WaitForFixedUpdate{};
    if (auto* a = VehicleCommon::Audio()) {
        a->StopLater("tank_power", 0, false);
        a->StopLater("tank_high_speed", 0, false);
    }
    co_await engine::WaitForFixedUpdate{};
    if (auto* a = VehicleCommon::Audio()) a->Play("tank_stop", false, 1, 1);
}

namespace {
const engine::Registrar<BaseLvdaiCheController> reg("BaseLvdaiCheController", [](auto& t) {
    t.field("m_userInput", &BaseLvdaiCheController::m_userInput)
        .field("player", &BaseLvdaiCheController::player)
        .field("carCOM", &BaseLvdaiCheController::carCOM)
        .field("wheels", &BaseLvdaiCheController::wheels)
        .field("speed", &BaseLvdaiCheController::speed)
        .field("carBodyRig", &BaseLvdaiCheController::carBodyRig)
        .field("ani_lvdai", &BaseLvdaiCheController::ani_lvdai)
        .field("m_SceneManager", &BaseLvdaiCheController::m_SceneManager)
        .field("autoFixRotateRate", &BaseLvdaiCheController::autoFixRotateRate)
        .field("alwaysFixRotate", &BaseLvdaiCheController::alwaysFixRotate)
        .field("wheelRotateDir", &BaseLvdaiCheController::wheelRotateDir)
        .field("clampRotate", &BaseLvdaiCheController::clampRotate);
    // The other references may be left unset, which is why the code tests player, ani_lvdai,
    // carBodyRig and m_SceneManager before using them.
    t.required("carCOM");
    t.method("CancelDelayedBrake", &BaseLvdaiCheController::CancelDelayedBrake)
        .method("OnBrake", &BaseLvdaiCheController::OnBrake)
        .method("Brake", &BaseLvdaiCheController::Brake)
        .method("DriveRight", &BaseLvdaiCheController::DriveRight)
        .method("DriveLeft", &BaseLvdaiCheController::DriveLeft)
        .method("PlayEngineSound", &BaseLvdaiCheController::PlayEngineSound)
        .method("PlayEngineStopSound", &BaseLvdaiCheController::PlayEngineStopSound);
});
}  // namespace

}  // namespace game
