// The forest road's scripted scenery: the springy grass mat, the tree root that bursts into
// pieces, the bridge that falls plank by plank, the crocodile in the river, the purple dinosaur
// that pushes its box onto the road and later jumps out of it, and the shack door.
#include <optional>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/pick_volumes.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/village/scene4_manager.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/lajiche_controller.h"

namespace game {

namespace {
// Broken root pieces turn solid after this delay, and the stump's box is switched off after the
// same delay.
constexpr float kPieceSolidAfter = 0.2f;
// Counted from the moment a piece turns solid, not from the break: a piece starts to fade at 0.2 +
// 2 = 2.2 s and is hidden at 3.2 s.
constexpr float kPieceFadeAfter = 2;
constexpr float kPlankGap = 0.2f;

// Null parents and indexes past the end both give null, so calls can be nested, as
// DinoBoxTapTarget does, with one check at the end.
engine::GameObject* ChildAt(engine::GameObject* o, size_t i) {
    return o && i < o->transform().childCount() ? o->transform().child(i) : nullptr;
}

// Fades an object's sprite out and deactivates the object at the end (no ease: the default one).
void FadeOutAndHide(engine::GameObject& o, float duration, std::optional<engine::Ease> ease = std::nullopt) {
    auto* sr = o.getComponent<engine::SpriteRenderer>();
    // The callback keeps a handle because the object may be destroyed before the fade ends.
    engine::Handle<engine::GameObject> h(o);
    // With no sprite there is nothing to fade, so the object is hidden at once and callers still
    // end up with an inactive object.
    if (!sr) {
        o.setActive(false);
        return;
    }
    // The target is white with alpha 0, so a tinted sprite also drifts towards white while it
    // fades.
    engine::TweenHandle fade = engine::tween::color(*sr, engine::Color{1, 1, 1, 0}, duration);
    if (ease) fade.ease(*ease);
    fade.onComplete(o, [h] {
        if (h) h->setActive(false);
    });
}

void Say(const char* clip) { App::Audio().Play(clip, false, 1, 1); }
}  // namespace

// ---- grass mat ----

void Scene4Manager::BounceOnGrassMat() {
    const double now = engine::Time::time();
    if (!CooledDown(now, m_lastBounceTime, kBounceCooldown)) return;
    StartRoutine("IE_GrassMatBounce", IE_GrassMatBounce());
    Say("ground_up");
    // The time is stored only for a bounce that was let through, so contacts during the cooldown
    // do not extend it.
    m_lastBounceTime = now;
}

// Runs 0.2 s after the contact: mat and plants spring for 0.5 s, hold, and from 1.2 s settle back,
// the plants by 1.7 s and the mat by 2.2 s. The children of caodian are found by index, so their
// order in the scene matters.
engine::Routine Scene4Manager::IE_GrassMatBounce() {
    co_await engine::WaitForSeconds(0.2f);
    engine::GameObject* mat = ChildAt(caodian.get(), 0);
    engine::GameObject* plant1 = ChildAt(caodian.get(), 1);
    engine::GameObject* plant2 = ChildAt(caodian.get(), 2);
    // If one child is missing the whole bounce is dropped, including the push on the truck below.
    if (!mat || !plant1 || !plant2) co_return;
    using engine::Space;
    // The start is forced to -0.1, the same height the settling tween returns to, so a bounce that
    // begins from another height still starts at rest level.
    engine::tween::moveY(*mat, 1, 0.5f, Space::Self).startAt(-0.1f).ease(engine::Ease::OutSine);
    // Each plant is first set to its rest angle and then swings past zero: this one goes from 14
    // to -30 degrees, a swing of 44, and the other mirrors it.
    plant1->transform().setLocalEulerAngles({0, 0, 14});
    engine::tween::rotate(*plant1, {0, 0, -30}, 0.5f, engine::RotateMode::Fast, Space::Self);
    plant2->transform().setLocalEulerAngles({0, 0, -14});
    engine::tween::rotate(*plant2, {0, 0, 30}, 0.5f, engine::RotateMode::Fast, Space::Self);
    if (m_lajiche) m_lajiche->BounceUp();
    co_await engine::WaitForSeconds(1);
    if (!mat || !plant1 || !plant2) co_return;
    engine::tween::moveY(*mat, -0.1f, 1, Space::Self).ease(engine::Ease::OutCubic);
    engine::tween::rotate(*plant2, {0, 0, -14}, 0.5f, engine::RotateMode::Fast, Space::Self)
        .ease(engine::Ease::OutQuart);
    engine::tween::rotate(*plant1, {0, 0, 14}, 0.5f, engine::RotateMode::Fast, Space::Self)
        .ease(engine::Ease::OutQuart);
}

// ---- tree ----

void Scene4Manager::BreakTree() {
    Say("wood_tree");
    // The sound has already played at this point; without the root object only the physical break
    // is skipped.
    if (!shugen) return;
    if (m_BreakTree) {
        // The solid box that held the truck back goes; the zone's own trigger box stays.
        for (engine::BoxCollider2D* box : m_BreakTree->gameObject().getComponents<engine::BoxCollider2D>()) {
            if (box->isTrigger) continue;
            // Held by handle, since the box may be gone when the delayed call runs.
            engine::Handle<engine::BoxCollider2D> stump(box);
            App::Tool().DelayCall(*this, kPieceSolidAfter, [stump] {
                if (stump) stump->setEnabled(false);
            });
        }
    }
    // The root's position is the centre of the burst; each piece's direction is measured from
    // here.
    const engine::Vec3 root = shugen->transform().position();
    std::vector<engine::PolygonCollider2D*> pieces =
        shugen->getComponentsInChildren<engine::PolygonCollider2D>();
    for (engine::PolygonCollider2D* piece : pieces) {
        engine::GameObject& o = piece->gameObject();
        // One body per object, also when an object holds two pieces.
        auto* body = o.getOrAddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        const engine::Vec3 p = o.transform().position();
        // The extra 8 tilts every direction upwards. A piece 3 left of the root and 2 above it
        // gives (-3, 10), mirrored to (3, 10) and normalised to about (0.29, 0.96). Distance from
        // the root therefore shapes the direction but not the strength of the push.
        engine::Vec2 d{p.x - root.x, p.y - root.y + 8};
        d.x = std::fabs(d.x);  // every piece flies to the right
        d = d.normalized();
        // Forces accumulate until the step, which divides them by the mass set last.
        body->AddForce(d * engine::Random::range(3.5f, 5.0f));
        body->gravityScale = 1.5f;
        body->AddForce(engine::Vec2{1, 0} * engine::Random::range(0.0f, 5.0f));
        body->AddTorque(engine::Random::range(1.0f, 5.0f));
        // With so small a mass, a push of 4 becomes an acceleration of 400. Raising the mass
        // without raising the forces makes the pieces barely move.
        body->mass = 0.01f;
        engine::Handle<engine::PolygonCollider2D> h(piece);
        App::Tool().DelayCall(*this, kPieceSolidAfter, [h] {
            if (!h) return;
            // From here the piece collides with the scene, and the fade is timed from this moment.
            h->isTrigger = false;
            engine::Handle<engine::GameObject> obj(h->gameObject());
            App::Tool().DelayCall(*h, kPieceFadeAfter, [obj] {
                if (obj) FadeOutAndHide(*obj, 1);
            });
        });
    }
}

// ---- bridge ----

void Scene4Manager::BreakBridge() { StartRoutine("IE_BridgeCollapse", IE_BridgeCollapse()); }

// Planks drop in child order, one every 0.2 s. They are hidden and not destroyed or reparented
// here, so index i keeps pointing at the next plank. The loop tests qiaos and the child count
// again after each wait because the bridge may have gone meanwhile.
engine::Routine Scene4Manager::IE_BridgeCollapse() {
    Say("stone_break");
    for (size_t i = 0; qiaos && i < qiaos->transform().childCount(); ++i) {
        engine::GameObject* plank = qiaos->transform().child(i);
        plank->getOrAddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Dynamic;
        // A fade lasts 2 s while the next plank follows after 0.2 s, so about ten planks can be
        // fading together.
        FadeOutAndHide(*plank, 2, engine::Ease::InBack);
        co_await engine::WaitForSeconds(kPlankGap);
    }
}

// ---- crocodile ----

void Scene4Manager::CrocodileAppear() {
    const double now = engine::Time::time();
    // A missing skeleton also returns before the time is stored, so such a call does not use up
    // the cooldown.
    if (!CooledDown(now, m_lastCrocodileTime, kCrocodileCooldown) || !CrocodileAnimation) return;
    StartRoutine("IE_CrocodileSounds", IE_CrocodileSounds());
    // Three timelines must stay in step. The track plays appear at 0 s, roar at 2 s and disappear
    // 3 s later, at 5 s; IE_CrocodileSounds uses the same 0, 2 and 5 s, and HideCrocodile is
    // called at 5 s. Change one and the others need the same change.
    CrocodileAnimation->SetAnimation(0, "appear", false);
    CrocodileAnimation->AddAnimation(0, "roar", false, 2);
    if (engine::GameObject* slide = ChildAt(&CrocodileAnimation->gameObject(), 0))
        engine::tween::moveX(*slide, 3, 3, engine::Space::Self);
    engine::Handle<Scene4Manager> self(this);
    App::Tool().DelayCall(*this, 5, [self] {
        if (self) self->HideCrocodile();
    });
    CrocodileAnimation->AddAnimation(0, "disappear", false, 3);
    m_lastCrocodileTime = now;
    if (player) player->PlaySurprise();
}

// Slides the child back to local x 0, undoing the move to 3 made on appearing. The skeleton is
// tested again because five seconds have passed since CrocodileAppear checked it.
void Scene4Manager::HideCrocodile() {
    if (engine::GameObject* slide =
            CrocodileAnimation ? ChildAt(&CrocodileAnimation->gameObject(), 0) : nullptr)
        engine::tween::moveX(*slide, 0, 3.5f, engine::Space::Self);
}

engine::Routine Scene4Manager::IE_CrocodileSounds() {
    Say("crocodile_out");
    co_await engine::WaitForSeconds(2);
    Say("crocodile_cry");
    co_await engine::WaitForSeconds(3);
    Say("crocodile_in");
}

// ---- purple dinosaur ----

engine::SkeletonAnimation* Scene4Manager::Dino() const {
    // Looked up on every call and not cached, so the routines below get null, not a stale pointer,
    // if the box disappears between two waits.
    engine::GameObject* o = ChildAt(konglongBox.get(), 0);
    return o ? o->getComponent<engine::SkeletonAnimation>() : nullptr;
}

engine::BoxCollider* Scene4Manager::DinoBoxTapTarget() const {
    engine::GameObject* o = ChildAt(ChildAt(konglongBox.get(), 1), 0);
    return o ? o->getComponent<engine::BoxCollider>() : nullptr;
}

// Changes only the x offset of the follow camera; without a main camera or a controller on it
// nothing happens.
void Scene4Manager::SetCameraLookAhead(float x) {
    engine::Camera* cam = engine::Camera::main();
    if (auto* follow = cam ? cam->getComponent<CameraController>() : nullptr) follow->CameraOffset.x = x;
}

void Scene4Manager::StartDinoBoxPush() { StartRoutine("IE_DinoBoxPush", IE_DinoBoxPush()); }

// The waits of 1 and 3.5 s add up to the 4.5 s of the push, so the pushing animation gives way to
// the idle one just as the box stops. The move is relative: ten units to the left of wherever the
// box stands.
engine::Routine Scene4Manager::IE_DinoBoxPush() {
    SetCameraLookAhead(6);
    if (auto* dino = Dino()) dino->SetAnimation(0, "tuibox2", true);
    engine::tween::moveX(*konglongBox, -10, 4.5f, engine::Space::Self).relative().ease(engine::Ease::Linear);
    co_await engine::WaitForSeconds(1);
    Say("purple_dino");
    co_await engine::WaitForSeconds(3.5f);
    if (auto* dino = Dino()) dino->SetAnimation(0, "huxi", true);
    co_await engine::WaitForSeconds(0.5f);
    // Tapping becomes possible 0.5 s after the box has stopped. The camera offset is reset before
    // the next wait, so a tap that leads to StartDinoJump and stops this routine cannot leave the
    // camera looking ahead.
    if (auto* tapBox = DinoBoxTapTarget()) tapBox->setEnabled(true);
    SetCameraLookAhead(0);
    co_await engine::WaitForSeconds(2.666f);
    // Never ends by itself; StartDinoJump stops it by name. The shortest wait, 3 s, is longer than
    // the 0.833 s after which the idle is queued, so the one-shot always gets its time.
    for (;;) {
        if (auto* dino = Dino()) {
            dino->SetAnimation(0, "huxizhayan", false);
            dino->AddAnimation(0, "huxi", true, 0.833f);
        }
        co_await engine::WaitForSeconds(engine::Random::range(3.0f, 6.0f));
    }
}

void Scene4Manager::StartDinoJump() {
    // Both routines write track 0 of the same skeleton, so the idle loop of the push has to stop
    // or it would cut into the jump.
    StopRoutine("IE_DinoBoxPush");
    // A second tap on the box restarts the jump instead of running two loops on one skeleton.
    StopRoutine("IE_DinoJump");
    StartRoutine("IE_DinoJump", IE_DinoJump());
}

// Two jumps start at 0 and 1.333 s, each with its cry 0.333 s later; the happy animation follows
// at about 5.17 s and the endless idle loop at about 7.33 s. The sounds are timed by these waits
// alone, so a change in clip length needs new numbers here.
engine::Routine Scene4Manager::IE_DinoJump() {
    auto play = [this](const char* anim, bool loop) {
        if (auto* dino = Dino()) dino->SetAnimation(0, anim, loop);
    };
    play("tiaozhangzui", false);
    Say("purple_jump");
    co_await engine::WaitForSeconds(0.333f);
    Say("purple_cry");
    co_await engine::WaitForSeconds(1);
    play("tiaozhangzui", false);
    // The idle is queued behind the second jump to fill the 3.5 s wait that follows.
    if (auto* dino = Dino()) dino->AddAnimation(0, "huxi", true, 0);
    Say("purple_jump");
    co_await engine::WaitForSeconds(0.333f);
    Say("purple_cry");
    co_await engine::WaitForSeconds(3.5f);
    play("jiaokaixin", false);
    co_await engine::WaitForSeconds(0.56f);
    Say("purple_happy");
    co_await engine::WaitForSeconds(1.6f);
    for (;;) {
        play("huxizhayan", false);
        co_await engine::WaitForSeconds(0.833f);
        play("huxi", true);
        co_await engine::WaitForSeconds(engine::Random::range(3.0f, 6.0f));
    }
}

// ---- shack door ----

void Scene4Manager::OpenShackDoor(bool playAnimation) {
    if (m_shackDoorOpened) return;
    // Set before anything else, so the door opens once. A first call without animation also
    // counts: a later call that asks for the animation does nothing.
    m_shackDoorOpened = true;
    if (shackButton) {
        if (auto* tap = shackButton->getComponent<engine::BoxCollider>()) tap->setEnabled(false);
        // The 2D box sits on the third child, so the order of the button's children matters.
        if (engine::GameObject* c = ChildAt(shackButton.get(), 2))
            if (auto* box = c->getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    }
    if (playAnimation && m_shackDoor) m_shackDoor->SetAnimation(0, "b1", false);
}

}  // namespace game
