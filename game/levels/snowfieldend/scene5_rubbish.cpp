/*
 * Moves a piece between physics, the finger and tweens, and makes sure only one of them drives it
 * at a time. On the conveyor, collision and trigger callbacks push, stop or count it; PickUp then
 * switches physics off and a routine follows the finger until Release or FlyToBox takes over.
 * isCollected is the shared guard: while it is set, the callbacks neither flag nor count the
 * piece. The paths that sort a piece end in CountOff, which lowers the manager's counters, and the
 * manager polls those to end the scene.
 */
#include "game/levels/snowfieldend/scene5_rubbish.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/physics/collision2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/snowfieldend/scene5_end_manager.h"

namespace game {

namespace {
using engine::Ease;
using engine::Space;
using engine::Vec3;

// Empty when the finger has no position or there is no main camera. The depth is the distance from
// the camera at which the screen point is placed in the world.
std::optional<Vec3> fingerWorldPoint(int finger) {
    auto screen = engine::Fingers::position(finger);
    engine::Camera* cam = engine::Camera::main();
    if (!screen || !cam) return std::nullopt;
    return cam->screenToWorldPoint({screen->x, screen->y, Scene5Rubbish::kFingerDepth});
}
}  // namespace

// With the last turn at 8.4, a bump at 10 is 1.6 s later and takes the turn: a roll of 0.3 stays
// silent, yet the next chance comes only after 11.5. A bump inside the quiet time leaves lastTime
// alone.
bool Scene5Rubbish::BumpSoundTurn(float now, float roll, float& lastTime) {
    if (now - lastTime <= kBumpQuiet) return false;
    lastTime = now;
    return roll > kBumpChance;
}

// Only x is read, so the later scale tweens assume a piece scaled evenly on its axes.
void Scene5Rubbish::Awake() {
    m_startScale = transform().localScale().x;
    m_body = engine::Handle<engine::Rigidbody2D>(getComponent<engine::Rigidbody2D>());
    if (!m_body) engine::Log::error("Scene5Rubbish on '" + name() + "': no Rigidbody2D");
}

engine::Collider2D* Scene5Rubbish::collider() const { return getComponent<engine::Collider2D>(); }

// Freezing the body and disabling the collider go together: a carried piece must neither fall nor
// bump into others.
void Scene5Rubbish::SetPhysical(bool on) {
    if (auto* b = m_body.get())
        b->constraints =
            on ? engine::RigidbodyConstraints2D::None : engine::RigidbodyConstraints2D::FreezeAll;
    if (auto* c = collider()) c->setEnabled(on);
}

// Has no guard of its own; callers must make sure it runs once per piece, or the scene would end
// too early.
void Scene5Rubbish::CountOff() {
    Scene5EndManager* m = m_endManager.get();
    if (!m) return;
    if (m_type == RubbishType::Plastic)
        --m->plasticNumber;
    else
        --m->woodNumber;
}

void Scene5Rubbish::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    if (!other) return;
    // Wood that rides on to the chute sorts itself, without the child. Setting isCollected first
    // keeps the wood box's trigger from counting it again.
    if (m_type == RubbishType::Wood && !isCollected && other->name() == kWoodChute) {
        isCollected = true;
        CountOff();
    }
    if (other->name() == kConveyor || other->compareTag(kRecycleBoxTag)) {
        const bool sound =
            BumpSoundTurn(static_cast<float>(engine::Time::time()), engine::Random::value(), m_lastBumpTime);
        if (sound && !hitAudioName.empty()) App::Audio().PlayRandom(hitAudioName, false);
    }
}

// Sets the velocity anew during contact, so the belt's pace wins over friction and gravity; a
// moveSpeed of 1 gives (1, 0.5). Once the alarm clears gunlunRotate, the push ends.
void Scene5Rubbish::OnCollisionStay2D(const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    Scene5EndManager* m = m_endManager.get();
    if (!other || !m || other->name() != kConveyor || !m->gunlunRotate) return;
    if (auto* b = m_body.get()) b->setVelocity({moveSpeed, moveSpeed / 2});
}

void Scene5Rubbish::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& n = other.gameObject().name();
    // Only raises the flag and stops the piece; the manager sees the flag in its own FixedUpdate
    // and halts the conveyor there.
    if (m_type == RubbishType::Plastic && !isCollected && !inTheBox && n == kCheckBox) {
        inTheBox = true;
        if (auto* b = m_body.get()) b->setVelocity({0, 0});
    }
    if (m_type == RubbishType::Wood && !isCollected && n == kWoodBox) {
        isCollected = true;
        CountOff();
    }
}

// isCollected also covers a piece that is merely being carried, which keeps it from being counted
// as it passes a box.
void Scene5Rubbish::PickUp(int finger) {
    isCollected = true;
    StopRoutine("IE_FollowFinger");
    StartRoutine("IE_FollowFinger", IE_FollowFinger(finger));
    SetPhysical(false);
    engine::tween::scale(gameObject(), m_startScale * kPickScale, kScaleTime);
}

engine::Routine Scene5Rubbish::IE_FollowFinger(int finger) {
    auto grab = fingerWorldPoint(finger);
    if (!grab) co_return;
    // Remembers where on the piece the finger landed, so the piece doesn't jump to centre itself
    // under it.
    const Vec3 offset = *grab - transform().position();
    while (true) {
        if (auto point = fingerWorldPoint(finger)) {
            const Vec3 here = transform().position();
            Vec3 target = *point - offset;
            target.z = here.z;
            // Covers a quarter of the remaining way per frame, so a gap of 4 shrinks to 3, then
            // 2.25. The loop has no end of its own; Release stops it.
            transform().setPosition(here + (target - here) * kFollowLerp);
        }
        co_await engine::NextFrame{};
    }
}

void Scene5Rubbish::Release(bool backHome) {
    engine::tween::scale(gameObject(), m_startScale, kScaleTime);
    StopRoutine("IE_FollowFinger");
    // On the way home the piece counts as free again, which lets a tap still send it to its box,
    // but physics stays off until it arrives.
    if (backHome) {
        isCollected = false;
        App::Audio().PlayDetached("whoosh", 1, 1);
        m_homeTween = engine::tween::move(gameObject(), kHomePoint, kHomeTime).onComplete(*this, [this] {
            OnReturnedHome();
        });
    } else {
        App::Tool().DelayCall(*this, kSettleAfter, [this] { SettleInBox(); });
    }
}

// If the piece has been taken again meanwhile, physics must stay off.
void Scene5Rubbish::OnReturnedHome() {
    if (!isCollected) SetPhysical(true);
}

void Scene5Rubbish::SettleInBox() {
    SetPhysical(true);
    gameObject().setName(BoxName(m_type));
    CountOff();
}

// Needs isCollected cleared, as Release(true) does, and sets it again in the routine.
void Scene5Rubbish::FlyToBox(engine::GameObject& box) {
    if (isCollected) return;
    m_homeTween.kill();  // the flight alone moves the piece from now on
    StartRoutine("IE_FlyToBox", IE_FlyToBox(engine::Handle<engine::GameObject>(&box)));
}

engine::Routine Scene5Rubbish::IE_FlyToBox(engine::Handle<engine::GameObject> box) {
    isCollected = true;
    if (auto* c = collider()) c->setEnabled(false);
    if (auto* b = m_body.get()) b->setKinematic(true);
    co_await engine::NextFrame{};
    engine::GameObject* target = box.get();
    if (!target) co_return;
    // Parented with its world position kept, the piece can fly in the box's local space: x runs
    // evenly to 0 over 2 s while y rises for 1 s and falls for 1 s, which draws an arc. Plastic
    // climbs to 8.25 and ends at 1.2.
    transform().setParent(target, true);
    engine::tween::moveY(gameObject(), FlyPeak(m_type), kFlyTime / 2, Space::Self).ease(Ease::OutQuad);
    engine::tween::moveX(gameObject(), 0, kFlyTime, Space::Self).ease(Ease::Linear);
    co_await engine::WaitForSeconds(kFlyTime / 2);
    engine::tween::moveY(gameObject(), kFlyEnd, kFlyTime / 2, Space::Self).ease(Ease::InQuad);
    co_await engine::WaitForSeconds(kFlyTime / 2);
    if (auto* b = m_body.get()) {
        // Also lifts the freeze that PickUp put on the body; without this the piece would hang
        // where the flight ended.
        b->constraints = engine::RigidbodyConstraints2D::None;
        b->setKinematic(false);
    }
    if (auto* c = collider()) c->setEnabled(true);
    // Counted only after landing, so the scene can't end while the last piece is still in the air.
    CountOff();
}

namespace {
using R = Scene5Rubbish;
const engine::Registrar<R> reg("Scene5Rubbish", [](auto& t) {
    t.field("hitAudioName", &R::hitAudioName)
        .field("moveSpeed", &R::moveSpeed)
        .field("m_type", &R::m_type)
        .field("m_endManager", &R::m_endManager);
    // Without the manager, CountOff and the conveyor's push do nothing, so the link is mandatory
    // in the data.
    t.required("m_endManager");
});
}  // namespace

}  // namespace game
