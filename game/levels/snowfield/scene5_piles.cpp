/*
 * Turns contacts with the plough into the breaking up of piles, ice and scenery. A pile counts its
 * progress in stage: PloughContact starts a push and locks the pile, and the delayed EndStage
 * moves the collider, unlocks it and advances the count. The mud pile reuses that cycle and
 * changes only the virtual hooks. Ice runs once behind m_shattered, and the scenery component
 * removes itself after its single use. Piles also write the static emissionAmount of
 * ChanxuecheController, which the snow line sets as well.
 */
#include "game/levels/snowfield/scene5_piles.h"

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/chanxueche_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

namespace {
// The plough is recognised by its object name, so renaming that object in the scene would stop
// piles and ice from reacting. A contact without an object counts as not the plough.
bool IsPlough(const engine::Collision2D& c) {
    const engine::GameObject* o = c.gameObject();
    return o && o->name() == Scene5SnowController::kPloughName;
}
}  // namespace

// ---- snow and mud piles ----

void Scene5SnowController::Start() {
    m_skeleton = engine::Handle<engine::SkeletonAnimation>(getComponent<engine::SkeletonAnimation>());
    if (!HasGem()) return;
    // A pile with fewer children than the drawn index simply has no gem.
    const int index = engine::Random::range(0, kGemChoices);
    // With 5 children, an index of 0 to 4 shows that child as the gem, and 5 to 8 leaves gem
    // empty.
    if (static_cast<size_t>(index) >= transform().childCount()) return;
    gem = engine::Handle<engine::GameObject>(transform().child(static_cast<size_t>(index)));
    gem->setActive(true);
}

void Scene5SnowController::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (IsPlough(c)) PloughContact();
}

// Lasting contact renews the spray but never advances the stage; that takes a new contact.
void Scene5SnowController::OnCollisionStay2D(const engine::Collision2D& c) {
    if (IsPlough(c)) ChanxuecheController::emissionAmount = ChanxuecheController::kContactAmount;
}

void Scene5SnowController::OnStageOne() {
    if (needShock && m_player) m_player->PlaySurprise();
}

void Scene5SnowController::PloughContact() {
    const std::string prefix = StopSoundPrefix();
    App::Audio().PlayRandom({prefix + "1", prefix + "2", prefix + "3"}, false);
    ChanxuecheController::emissionAmount = ChanxuecheController::kContactAmount;
    // Without the lock, two contacts during one push would schedule two EndStage calls and skip a
    // stage.
    if (locked || stage > 4) return;
    if (m_skeleton) m_skeleton->SetAnimation(0, AnimationPrefix() + std::to_string(stage), false);
    if (busy) return;
    if (stage == 4) {
        if (m_chanxueche) m_chanxueche->Halt();
        // With the collider off the way is open, and stage 5 makes any later contact return early.
        if (snowCollider) snowCollider->setEnabled(false);
        busy = locked = false;
        stage = 5;
        OnCleared();
        return;
    }
    if (stage == 1) OnStageOne();
    // Mud gets here too, but its gem is empty, so the routine ends at once.
    if (stage == 3) StartGemJump();
    busy = locked = true;
    engine::Handle<Scene5SnowController> self(this);
    // Stages 1 to 3 give indexes 0 to 2, the full range of kStageEnd and kStageOffsetX; stage 4
    // has already returned. The index is captured by value, so the delayed call keeps the push it
    // belongs to.
    const int index = stage - 1;
    App::Tool().DelayCall(*this, kStageEnd[index], [self, index] {
        if (self) self->EndStage(index);
    });
}

// The count goes up by one per call whatever the index, so a push must lead to one call only, be
// it the delayed one or EndStage1 to EndStage3 by name.
void Scene5SnowController::EndStage(int index) {
    if (snowCollider) snowCollider->offset = {kStageOffsetX[index], OffsetY()};
    busy = locked = false;
    ++stage;
}

// Builds an arc from two tweens. With t = 1 the gem rises to height 6 in 0.5 s and falls to 0 in
// the next 0.5 s, while x runs evenly to 0 over the whole second.
engine::Routine Scene5SnowController::IE_GemJump(float t) {
    if (!collectTarget || !gem) co_return;
    App::Audio().Play("gem_jump", false, 1, 1);
    // Reparenting comes first, so the Self-space tweens run relative to the target and the gem
    // lands on it even while it moves.
    gem->transform().setParent(collectTarget.get(), true);
    engine::tween::moveY(*gem, kGemHeight, t / 2, engine::Space::Self).ease(engine::Ease::OutQuad);
    engine::tween::moveX(*gem, 0, t, engine::Space::Self).ease(engine::Ease::Linear);
    co_await engine::WaitForSeconds(t / 2);
    // The gem may have been destroyed during the wait.
    if (!gem) co_return;
    engine::Handle<Scene5SnowController> self(this);
    engine::tween::moveY(*gem, 0, t / 2, engine::Space::Self)
        .ease(engine::Ease::InQuad)
        .onComplete(*this, [self] {
            if (self) self->CollectGem();
        });
    // Raised at the top of the arc, so the new drawing order applies to the fall only.
    if (auto* sprite = gem->getComponent<engine::SpriteRenderer>()) sprite->sortingOrder = kGemSortingOrder;
}

void Scene5SnowController::CollectGem() {
    App::Audio().Play("gem_collect", false, 1, 1);
    if (gem) gem->setActive(false);
    if (m_chanxueche) m_chanxueche->PulseCollectSprite();
    if (m_player) m_player->PlayHappy();
}

// Replaces the base handler, so it has to call PloughContact itself. EnterMud runs before the
// TurnSnowToMud of the first stage.
void Scene5MudController::OnCollisionEnter2D(const engine::Collision2D& c) {
    // Any body in the mud colours the spray; only the plough pushes the pile.
    if (m_chanxueche) m_chanxueche->EnterMud();
    if (IsPlough(c)) PloughContact();
}

void Scene5MudController::OnStageOne() {
    if (m_chanxueche) m_chanxueche->TurnSnowToMud();
}

void Scene5MudController::OnCleared() {
    if (m_chanxueche) m_chanxueche->LeaveMud();
}

// ---- ice ----

void Scene5Ice::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (m_shattered || !IsPlough(c)) return;
    m_shattered = true;
    // The ice's own collider goes off so that it no longer blocks the plough.
    if (auto* own = getComponent<engine::Collider2D>()) own->setEnabled(false);
    if (auto* plough = c.gameObject()->getComponent<ChanxuecheController>()) plough->PushDown();
    if (m_player) m_player->PlaySurprise();
    Shatter();
    App::Audio().PlayRandom({"ice_crach1", "ice_crach2", "ice_crach3"}, false);
}

void Scene5Ice::Shatter() {
    if (particle)
        if (auto* fx = particle->getComponent<engine::ParticleSystem>()) fx->Play();
    engine::Handle<Scene5Ice> self(this);
    for (size_t i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& piece = *transform().child(i);
        if (auto* poly = piece.getComponent<engine::PolygonCollider2D>()) poly->isTrigger = false;
        auto* body = piece.getComponent<engine::Rigidbody2D>();
        // Must come before AddForce, because a force moves only a dynamic body.
        if (body) body->bodyType = engine::RigidbodyType2D::Dynamic;
        // InExpo keeps a piece almost opaque for most of the 3 seconds and fades it near the end.
        // Completion hides the whole ice object, so ice without any sprite piece is not hidden
        // from here.
        if (auto* sprite = piece.getComponent<engine::SpriteRenderer>())
            engine::tween::color(*sprite, {1, 1, 1, 0}, kFadeTime)
                .ease(engine::Ease::InExpo)
                .onComplete(*this, [self] {
                    if (self) self->HideIce();
                });
        // With forceRate 2 the push is 80 to 120 in x and -20 to 60 in y, so pieces fly forward
        // and mostly up.
        if (body)
            body->AddForce(
                engine::Vec2{engine::Random::range(40.0f, 60.0f), engine::Random::range(-10.0f, 30.0f)} *
                forceRate);
    }
}

// ---- snow scenery ----

void Scene5SnowObjects::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() != kBladeName) return;
    if (transform().childCount() > 0)
        if (auto* sprite = transform().child(0)->getComponent<engine::SpriteRenderer>())
            engine::tween::color(*sprite, engine::Color::white(), kBrightenTime);
    // Destroys this component, not the object: the scenery stays, its tween runs on, and a second
    // pass does nothing.
    engine::Destroy(this);
}

namespace {
const engine::Registrar<Scene5SnowController> regSnow("Scene5SnowController", [](auto& t) {
    t.field("needShock", &Scene5SnowController::needShock)
        .field("snowCollider", &Scene5SnowController::snowCollider)
        .field("m_chanxueche", &Scene5SnowController::m_chanxueche)
        .field("collectTarget", &Scene5SnowController::collectTarget)
        .field("m_player", &Scene5SnowController::m_player);
    t.required("snowCollider").required("m_chanxueche");
    t.method("StartGemJump", &Scene5SnowController::StartGemJump)
        .method("EndStage1", &Scene5SnowController::EndStage1)
        .method("EndStage2", &Scene5SnowController::EndStage2)
        .method("EndStage3", &Scene5SnowController::EndStage3);
});
const engine::Registrar<Scene5MudController> regMud("Scene5MudController",
                                                    [](auto& t) { t.template base<Scene5SnowController>(); });
const engine::Registrar<Scene5Ice> regIce("Scene5Ice", [](auto& t) {
    t.field("m_player", &Scene5Ice::m_player)
        .field("particle", &Scene5Ice::particle)
        .field("forceRate", &Scene5Ice::forceRate);
    t.method("Shatter", &Scene5Ice::Shatter).method("HideIce", &Scene5Ice::HideIce);
});
const engine::Registrar<Scene5SnowObjects> regObjects("Scene5SnowObjects", [](auto&) {});
const engine::Registrar<Scene5Xuedui> regXuedui("Scene5Xuedui", [](auto&) {});
}  // namespace

}  // namespace game
