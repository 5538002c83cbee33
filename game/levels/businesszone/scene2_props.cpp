/*
 * Drives six small street components that meet through the scene tree and object names instead of
 * calling each other. The broom, the washer head and the bus dirt each filter contacts by name and
 * a gate flag, switch a collider off so that a contact counts once, and leave the rest to tweens
 * and delayed calls. Delayed callbacks hold handles, because their objects may be destroyed first.
 * The airship moves its pieces under its own parent and the broom later moves them under
 * suckTarget, which is how HasDropped turns false again. The registrars at the end expose fields
 * and methods by name.
 */
#include "game/levels/businesszone/scene2_props.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;

// ---- broom ----

void Scene2Saoba::PlayBroom(const char* animation) {
    if (auto* skel = gameObject().getComponent<engine::SkeletonAnimation>())
        skel->SetAnimation(0, animation, false);
}

void Scene2Saoba::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() != kPickName || !canSaobaTranslate) return;
    // The broom moves for any collider named kPickName, even when the parent test below then
    // rejects the object as a piece.
    PlayBroom("run2");
    // The collider sits on a child of the piece, so the name test and the flight into the intake
    // work on the parent.
    engine::GameObject* piece = other.gameObject().parent();
    if (!piece || !IsPiece(piece->name())) return;
    Pick(*piece, other);
}

void Scene2Saoba::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().name() == kPickName && canSaobaTranslate) PlayBroom("end3");
}

void Scene2Saoba::Pick(engine::GameObject& piece, engine::Collider2D& pickCollider) {
    // With its collider off, a piece already on its way in cannot be picked a second time.
    if (auto* poly = pickCollider.gameObject().getComponent<engine::PolygonCollider2D>())
        poly->setEnabled(false);
    if (piece.name() == "SuiPian")
        App::Audio().PlayDetached("paper_in" + std::to_string(engine::Random::range(1, 5)), 1, 1);
    else
        App::Audio().Play("leaves", false, 1, 1);
    // A dropped piece falls on a body of its own: it stops falling once it is taken, so gravity
    // does not pull against the flight into the intake.
    if (auto* rb = piece.getComponent<engine::Rigidbody2D>()) rb->simulated = false;
    // The piece keeps its place in the world but gets local coordinates relative to suckTarget, so
    // the Self-space moves below end at the target's origin. Leaving the old parent also lowers
    // the child count that the suction watchers poll; a piece that was merely deactivated would
    // still be counted there.
    if (suckTarget) piece.transform().setParent(suckTarget.get(), true);
    // The flight dips and rises: y reaches -1 at 0.25 s and 0 at about 0.5 s, when x arrives at 0
    // too. The piece is switched off at that point, while the 1 s shrink is still under way.
    engine::tween::moveY(piece, -1, kSinkDelay, engine::Space::Self);
    engine::tween::moveX(piece, 0, 0.5f, engine::Space::Self);
    engine::tween::scale(piece, engine::Vec3{0, 0, 0}, 1);
    engine::Handle<engine::GameObject> p(piece);
    App::Tool().DelayCall(kSinkDelay, [p] {
        if (!p) return;
        // The sorting order changes at the lowest point of the dip, so the piece keeps its old
        // layer on the way down and takes kSunkOrder for the way up.
        if (auto* sr = p->getComponent<engine::SpriteRenderer>()) sr->sortingOrder = kSunkOrder;
        engine::tween::moveY(*p, 0, kSinkDelay, engine::Space::Self).onComplete(*p, [p] {
            if (p) p->setActive(false);
        });
    });
}

// ---- washer head ----

template <class F>
void Scene2WasherNode::EachBrush(F f) {
    // A head without children has no brush holder, and child(0) must not be asked for. In the
    // holder, children past the fourth are ignored and those without a skeleton are skipped.
    if (transform().childCount() == 0) return;
    engine::Transform& holder = transform().child(0)->transform();
    for (size_t i = 0; i < std::min(kBrushes, holder.childCount()); ++i)
        if (auto* skel = holder.child(i)->getComponent<engine::SkeletonAnimation>()) f(*skel);
}

void Scene2WasherNode::RunBrushesOnce() {
    EachBrush([](engine::SkeletonAnimation& s) { s.SetAnimation(0, "run2", false); });
}

void Scene2WasherNode::RunBrushes(float seconds) {
    EachBrush([seconds](engine::SkeletonAnimation& s) {
        // The loop is followed on the same track by a single run queued after `seconds`, so the
        // brushes come to rest without a timer. With 3, they loop for 3 s and then play one last
        // run.
        s.SetAnimation(0, "run2", true);
        s.AddAnimation(0, "run2", false, seconds);
    });
}

void Scene2WasherNode::OnTriggerEnter2D(engine::Collider2D& other) {
    // Dirt touched before canCleanBus is set keeps its collider, so a later contact can still wipe
    // it.
    if (other.gameObject().name() != kBusDirt || !canCleanBus) return;
    if (auto* poly = other.gameObject().getComponent<engine::PolygonCollider2D>()) poly->setEnabled(false);
    // InExpo holds the dirt back and then drops it quickly: halfway through the second only about
    // 3% of the fade is done.
    if (auto* sr = other.gameObject().getComponent<engine::SpriteRenderer>())
        engine::tween::color(*sr, engine::Color{1, 1, 1, 0}, 1).ease(engine::Ease::InExpo);
}

// ---- airship ----

bool Scene2Airship::HasDropped() const {
    // The count includes the airship itself, hence more than 1. Nothing else may live under this
    // parent, or the suction window would find rubbish that is not there and stay open.
    engine::GameObject* parent = gameObject().parent();
    return parent && parent->transform().childCount() > 1;
}

// Kept because Fly can be called by name as well, and each flight has to begin from the same
// place.
void Scene2Airship::Start() { startPosition = transform().position(); }

void Scene2Airship::OnBecameVisible() {
    // The flag guards the flight started by visibility; a direct call to Fly does not look at it.
    if (hasFlown) return;
    hasFlown = true;
    Fly();
}

void Scene2Airship::Fly() {
    transform().setPosition(startPosition);
    // InSine starts slowly, so at the drop, 5.5 s into the 12 s flight, the airship has covered
    // about a quarter of the way: 1 - cos(0.458 * 90 degrees) = 0.25.
    engine::tween::moveX(gameObject(), kFlyToX, kFlyTime, engine::Space::Self)
        .ease(engine::Ease::InSine)
        .update(engine::UpdateMode::Fixed);
    Invoke("DropRubbish", kDropAfter);
}

void Scene2Airship::DropRubbish() { StartRoutine("IE_DropRubbish", IE_DropRubbish()); }

engine::Routine Scene2Airship::IE_DropRubbish() {
    for (size_t i = 0; i < rubbishs.size(); ++i) {
        engine::GameObject* piece = rubbishs[i].get();
        if (piece) {
            // The position is set while the piece still has its old parent, and the move to the
            // airship's parent then keeps it in the world. From there on the piece no longer
            // travels with the airship.
            piece->transform().setLocalPosition({engine::Random::range(-0.6f, 1.2f), kDropY, 0});
            piece->transform().setParent(gameObject().parent(), true);
            auto* rb = piece->getOrAddComponent<engine::Rigidbody2D>();
            // Continuous collision keeps a fast-falling piece from passing through thin ground
            // between two physics steps.
            rb->bullet = true;
            piece->transform().setLocalScale({0, 0, 0});
            engine::Handle<engine::GameObject> p(piece);
            // The first child is switched on at full size, 1.5 s after the drop, so whatever it
            // carries stays out of play while the piece grows.
            engine::tween::scale(*piece, engine::Vec3{1, 1, 1}, kGrowTime).onComplete(*piece, [p] {
                if (p && p->transform().childCount() > 0) p->transform().child(0)->setActive(true);
            });
        }
        // There is no wait after the last piece. Ten pieces take nine gaps, between 0.45 and 1.35
        // s in all.
        if (i + 1 < rubbishs.size()) co_await engine::WaitForSeconds(engine::Random::range(0.05f, 0.15f));
    }
}

// ---- red puddle ----

void Scene2DirtyWaterParticle::FixedUpdate() {
    // The level is both the countdown and the emission rate. A contact sets 10, the next step
    // lowers it to 9 before writing it, and ten steps without contact bring it to 0.
    if (emissionLevel > 0) --emissionLevel;
    if (water) water->rateOverTime = static_cast<float>(emissionLevel);
}

void Scene2DirtyWaterParticle::OnTriggerStay2D(engine::Collider2D& other) {
    if (!m_saodiche) return;
    const L state = m_saodiche->GetMoveState();
    if (other.gameObject().name() == "BodyCollider" && state != L::Brake) {
        emissionLevel = kSplash;
        const float now = static_cast<float>(engine::Time::time());
        // The gap is kept per puddle, and the starting value of -1000 lets the first splash sound
        // at once.
        if (now - lastSoundTime > kSoundGap) {
            App::Audio().PlayRandom(
                {"roll_red_liquid1", "roll_red_liquid2", "roll_red_liquid3", "roll_red_liquid4"}, false);
            lastSoundTime = now;
        }
    }
    if (!water) return;
    // Other states leave the direction as it was, so the splash does not switch sides when the
    // sweeper brakes.
    if (state == L::RightMove || state == L::LeftMove) {
        water->velocityOverLifetimeEnabled = true;
        water->velocityOverLifetime.x = state == L::RightMove ? -1.0f : 1.0f;
    }
}

// ---- pink octopus ----

float Scene2PinkZhangyu::ArmAngle(engine::Vec3 toTarget) {
    const float len = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z);
    // The target on the octopus itself leans like one straight above: no direction, no lean.
    const float dx = len > 1e-6f ? toTarget.x / len : 0;
    // z of (d x down) with down = (0, -1, 0) is -dx.
    const float k = std::clamp(-dx, -1.0f, 1.0f);
    // The angle is linear in the horizontal share of the direction, not in the angle itself. For
    // (3, 4, 0) the length is 5, dx is 0.6 and k is -0.6, which gives 1.6 * 35 - 10 = 46 degrees.
    return (1 - k) * 35 - 10;
}

void Scene2PinkZhangyu::Update() {
    if (!target) return;
    const float angle = ArmAngle(target->transform().position() - transform().position());
    // Every child counts as an arm and has its whole local rotation overwritten each frame, so a
    // rotation set elsewhere does not last.
    for (auto& arm : gameObject().children()) arm->transform().setLocalEulerAngles({0, 0, angle});
}

// ---- bus dirt ----

void Scene2BusDirty::StopDirtParticles() {
    if (ps_dirty) ps_dirty->Stop();
}

void Scene2BusDirty::OnTriggerEnter2D(engine::Collider2D& other) {
    // The spot starts locked. A touch before MakeWashable is ignored and leaves the collider on
    // for a later one.
    if (other.gameObject().name() != kWasherName || washLocked) return;
    if (auto* skel = gameObject().getComponent<engine::SkeletonAnimation>())
        skel->SetAnimation(0, "cleaning", false);
    if (auto* c = gameObject().getComponent<engine::Collider2D>()) c->setEnabled(false);
    washLocked = true;
    // The 2 s delay leaves time for the cleaning animation and the particles started below.
    engine::Destroy(&gameObject(), kRemoveAfter);
    if (!ps_dirty) return;
    ps_dirty->Play();
    // The particles may go with the spot before the stop is due: the stop holds only a handle.
    engine::Handle<engine::ParticleSystem> ps = ps_dirty;
    // With a delayStopTime above kRemoveAfter the stop falls due after this component is gone, so
    // the lambda must not capture `this`.
    App::Tool().DelayCall(delayStopTime, [ps] {
        if (ps) ps->Stop();
    });
}

namespace {
const engine::Registrar<Scene2Saoba> regSaoba("Scene2Saoba", [](auto& t) {
    t.field("suckTarget", &Scene2Saoba::suckTarget);
    t.required("suckTarget");
});
const engine::Registrar<Scene2WasherNode> regWasher("Scene2WasherNode", [](auto& t) {
    t.field("canCleanBus", &Scene2WasherNode::canCleanBus);
    t.method("RunBrushesOnce", &Scene2WasherNode::RunBrushesOnce);
});
const engine::Registrar<Scene2Airship> regAirship("Scene2Airship", [](auto& t) {
    t.field("rubbishs", &Scene2Airship::rubbishs);
    t.method("Fly", &Scene2Airship::Fly).method("DropRubbish", &Scene2Airship::DropRubbish);
    // The check names the first bad entry, counting from 0, and an empty list passes.
    // IE_DropRubbish still tests each handle, since a piece can be destroyed after loading.
    t.check("rubbishs", [](const Scene2Airship& a) -> std::optional<std::string> {
        for (size_t i = 0; i < a.rubbishs.size(); ++i)
            if (!a.rubbishs[i] || a.rubbishs[i]->transform().childCount() == 0)
                return "entry " + std::to_string(i) + " needs a piece with a first child to switch on";
        return std::nullopt;
    });
});
const engine::Registrar<Scene2DirtyWaterParticle> regPuddle("Scene2DirtyWaterParticle", [](auto& t) {
    t.field("water", &Scene2DirtyWaterParticle::water)
        .field("m_saodiche", &Scene2DirtyWaterParticle::m_saodiche);
    t.required("water").required("m_saodiche");
});
const engine::Registrar<Scene2PinkZhangyu> regOctopus("Scene2PinkZhangyu", [](auto& t) {
    // The target is not required: without one, Update returns early and the arms keep their pose.
    t.field("target", &Scene2PinkZhangyu::target);
});
const engine::Registrar<Scene2BusDirty> regBusDirt("Scene2BusDirty", [](auto& t) {
    t.field("ps_dirty", &Scene2BusDirty::ps_dirty).field("delayStopTime", &Scene2BusDirty::delayStopTime);
    t.method("StopDirtParticles", &Scene2BusDirty::StopDirtParticles);
});
}  // namespace

}  // namespace game
