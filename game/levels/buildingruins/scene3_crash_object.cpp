/*
 * Plays the staged destruction of breakable scenery. Each Hit method reads a hit counter, lowers
 * it and uses the old value to choose the stage, so stages run from the highest number to 1. A
 * stage slides some fragments into cracked positions with tweens and lets others drop through
 * FallOne, which gives them a 2D body and perhaps a push; FadeLater then fades dropped fragments
 * and switches them off. HitStone and HitTower share one counter and the other four kinds share
 * the second, so calling two kinds with the same counter on one object would use up each other's
 * stages. Delayed steps capture handles and test them again when they run.
 */
#include "game/levels/buildingruins/scene3_crash_object.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/strings.h"
#include "engine/data/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particles/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/vehicles/chuiche_controller.h"

namespace game {

namespace {
const std::vector<std::string> kStone4 = {"stone_crach5", "stone_crach6", "stone_crach7", "stone_crach8"};
const std::vector<std::string> kStone2 = {"stone_crach5", "stone_crach6"};
constexpr float kSlideTime = 0.5f;
constexpr float kDustRate = 10;
}  // namespace

engine::Collider* Scene3CrashObject::PickCollider(engine::GameObject& obj) {
    if (auto* box = obj.getComponent<engine::BoxCollider>()) return box;
    return obj.getComponent<engine::Collider>();
}

// Stores the collider that ColliderEnabled, ColliderDisabled and ColliderDestroyed act on; while
// the handle is empty those three do nothing.
void Scene3CrashObject::Start() {
    boxCollider = engine::Handle<engine::Collider>(PickCollider(gameObject()));
}

// Returns null both for an index past the end and for an empty handle, and callers skip the place.
// One m_warned flag serves all the lists, so after the first gap in any of them the object logs no
// more.
engine::GameObject* Scene3CrashObject::At(const Objects& list, size_t i) {
    if (i < list.size() && list[i]) return list[i].get();
    if (!m_warned) {
        engine::Log::warning("Crash object " + gameObject().name() + " has no fragment at place " +
                             std::to_string(i));
        m_warned = true;
    }
    return nullptr;
}

// Targets are positions in the parent's space, not offsets: unlike in Jolt, the tween is not made
// relative. No body is added here, so a slid fragment stays in place until a later stage drops it.
void Scene3CrashObject::Slides(const Objects& list, std::initializer_list<Slide> slides) {
    for (const Slide& s : slides)
        if (engine::GameObject* p = At(list, s.index))
            engine::tween::move(*p, {s.x, s.y, 0}, kSlideTime, engine::Space::Self);
}

// Turns a fragment into a dynamic body and pushes it at most once. Detaching comes first and keeps
// the world pose, so the piece falls from where it was seen.
void Scene3CrashObject::FallOne(engine::GameObject& piece, const Fall& fall) {
    if (fall.detach) piece.transform().setParent(nullptr, true);
    auto* rb = piece.getComponent<engine::Rigidbody2D>();  // get-or-add: never a second body
    if (!rb) rb = piece.addComponent<engine::Rigidbody2D>();
    rb->bodyType = engine::RigidbodyType2D::Dynamic;
    if (fall.continuous) rb->bullet = true;
    // At most one of the two mass lines runs, this one or the one after the push, depending on
    // massAfterForce. With mass 0 neither does and the body keeps its own value.
    if (!fall.massAfterForce && fall.mass > 0) rb->mass = fall.mass;
    // Only the upper bounds are tested: a Fall that leaves both at 0 gets a body but no push. The
    // axes are drawn separately, so 18 to 20 and 7 to 10 may give (19, 8).
    if (fall.fxMax > 0 || fall.fyMax > 0)
        rb->AddForce(
            {engine::Random::range(fall.fxMin, fall.fxMax), engine::Random::range(fall.fyMin, fall.fyMax)});
    if (fall.massAfterForce && fall.mass > 0) rb->mass = fall.mass;
}

// With toClear the whole colour runs to white with alpha 0, so a tinted sprite also loses its tint
// on the way; otherwise only the alpha changes. An object without its own SpriteRenderer is left
// as it is and stays active. The object is switched off at the end, not destroyed.
void Scene3CrashObject::FadeNow(engine::GameObject& obj, float time, bool toClear, float delay) {
    auto* sprite = obj.getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // The callback comes delay + time seconds later, for example 2 + 0.5 = 2.5, and the object may
    // be destroyed by then, so it holds a handle instead of the reference.
    engine::Handle<engine::GameObject> h(obj);
    auto t =
        toClear ? engine::tween::color(*sprite, {1, 1, 1, 0}, time) : engine::tween::fade(*sprite, 0, time);
    t.delay(delay).onComplete(obj, [h] {
        if (h) h->setActive(false);
    });
}

// Does not look at chanceAbove: the caller makes the random draw first and calls this only for
// fragments that are to fade.
void Scene3CrashObject::FadeLater(engine::GameObject& piece, const FadeAfter& fade) {
    FadeNow(piece, fade.time, fade.toClear, fade.delay);
}

// A negative sortingOrder keeps each sprite's draw order, and a null fade leaves the fragments
// lying. Empty places are skipped without a warning, since no fixed index is involved.
void Scene3CrashObject::FallEach(const Objects& list, const Fall& fall, int sortingOrder,
                                 const FadeAfter* fade) {
    for (auto& p : list) {
        if (!p) continue;
        FallOne(*p, fall);
        if (sortingOrder >= 0)
            if (auto* s = p->getComponent<engine::SpriteRenderer>()) s->sortingOrder = sortingOrder;
        // Drawn anew for each fragment: with chanceAbove 0.6 about 40% fade and the rest stay
        // where they land. A negative value skips the draw, so all of them fade.
        if (fade && (fade->chanceAbove < 0 || engine::Random::value() > fade->chanceAbove))
            FadeLater(*p, *fade);
    }
}

void Scene3CrashObject::FadeSprites(const Sprites& list, float time, bool toClear) {
    for (auto& s : list)
        if (s) FadeNow(s->gameObject(), time, toClear);
}

// The moves are relative and overlap: x gains 0.5 between 0.1 s and 0.4 s, while y rises 0.2 until
// 0.25 s and sinks 0.2 until 0.4 s. The last delay is 0.1 + 0.15, so the way down starts as the
// way up ends; change these numbers together. The object regains its height but stays 0.5 further
// along x after each jolt.
void Scene3CrashObject::Jolt() {
    engine::GameObject& o = gameObject();
    engine::tween::moveX(o, 0.5f, 0.3f, engine::Space::Self).relative().delay(0.1f);
    engine::tween::moveY(o, 0.2f, 0.15f, engine::Space::Self).relative().delay(0.1f);
    engine::tween::moveY(o, -0.2f, 0.15f, engine::Space::Self).relative().delay(0.25f);
}

// Shows an effect for a limited time, where Show leaves its object on. The callback keeps its own
// copy of the handle and tests it, as the effect may be destroyed during the wait.
void Scene3CrashObject::Burst(const engine::Handle<engine::GameObject>& effect, float seconds) {
    if (!effect) return;
    effect->setActive(true);
    engine::Handle<engine::GameObject> e = effect;
    App::Tool().DelayCall(*this, seconds, [e] {
        if (e) e->setActive(false);
    });
}

// Called in each stage that has another one after it, so that the object can be hit again.
void Scene3CrashObject::ColliderEnabled() {
    if (boxCollider) boxCollider->setEnabled(true);
}
// Ends the last stage of the stone and the three buildings; the gem rock and the tower only
// disable their collider.
void Scene3CrashObject::ColliderDestroyed() {
    if (boxCollider) engine::Destroy(boxCollider);
}
void Scene3CrashObject::ColliderDisabled() {
    if (boxCollider) boxCollider->setEnabled(false);
}

// ---- the six kinds ----

void Scene3CrashObject::HitStone() {
    App::Audio().PlayRandom(kStone4, false);
    // The old value picks the stage: successive hits read 3, 2, 1, then 0 and below, which match
    // no branch.
    const int stage = threeStageHitsLeft--;
    const Fall light{.mass = 0.1f};
    const FadeAfter fade{2, 0.5f, false, 0.6f};
    if (stage == 3) {
        Jolt();
        for (auto& p : plants)
            if (p) FadeNow(*p, 0.5f, true);
        // The first fragments to drop all fade and are gone after 2 + 0.5 = 2.5 s, while `fade`
        // above spares about 60% in the later stages.
        const FadeAfter always{2, 0.5f, false, -1};
        FallEach(pieces_1, light, -1, &always);
        Slides(pieces, {{7, 1.25f, 3.23f},
                        {6, -0.22f, 2.83f},
                        {0, 1.28f, 1.24f},
                        {5, 1.76f, -0.73f},
                        {4, 0.87f, -1.38f}});
        Slides(pieces_2, {{1, -1.14f, -0.86f}, {4, -1.08f, 4.65f}});
        Burst(piecesParticle, 1.5f);
        ColliderEnabled();
        Show(yanwu);
    } else if (stage == 2) {
        Jolt();
        // Place 5 has already moved in the first stage, so it only shifts from (1.76, -0.73) to
        // (1.91, -0.81); places 1 and 2 move for the first time.
        Slides(pieces, {{1, 1.01f, 0.75f}, {5, 1.91f, -0.81f}, {2, 1.76f, 0.16f}});
        for (auto& p : plants2)
            if (p) FadeNow(*p, 0.5f, false);
        for (auto& s : liefeng1)
            if (s) s->gameObject().setActive(false);
        ColliderEnabled();
        FallEach(pieces_2, light, -1, &fade);
        Show(yanwu1);
        // The rate is set before Burst switches the effect on, so the second burst uses kDustRate
        // from its start.
        if (piecesParticle)
            for (auto* ps : piecesParticle->getComponentsInChildren<engine::ParticleSystem>(true))
                ps->rateOverTime = kDustRate;
        Burst(piecesParticle, 1.5f);
    } else if (stage == 1) {
        ColliderDestroyed();
        FadeSprites(liefeng2, 0.5f, true);
        FallEach(pieces, {.mass = 0.1f, .fxMin = 18, .fxMax = 20, .fyMin = 7, .fyMax = 10}, -1, &fade);
        Show(yanwu2);
        Burst(piecesParticle2, 1.5f);
    }
}

// On the first hit pieces falls and pieces_1 slides apart; on the second pieces_1 falls too. Mass
// 0 keeps the mass each body already has.
void Scene3CrashObject::HitBuildingA() {
    const int stage = twoStageHitsLeft--;
    const Fall own{.mass = 0, .existingBody = true, .fxMin = 20, .fxMax = 25, .fyMin = 10, .fyMax = 15};
    const FadeAfter fade{1.5f, 0.5f, false, -1};
    if (stage == 2) {
        App::Audio().Play("building_crach", false, 1, 1);
        Jolt();
        // Order 150 lifts the falling fragments over lower-ordered sprites of the same layer. The
        // second stage passes -1 and keeps the order set on each sprite.
        FallEach(pieces, own, 150, &fade);
        Slides(pieces_1, {{0, -1.29f, 1.76f},
                          {1, -1.25f, -0.05f},
                          {2, 0.83f, 0.3f},
                          {3, 0.1f, -0.86f},
                          {4, 1.87f, -0.8f},
                          {5, 3.47f, -1.23f}});
        Burst(piecesParticle, 2.5f);
        ColliderEnabled();
    } else if (stage == 1) {
        App::Audio().Play("building_crach", false, 1, 1);
        FallEach(pieces_1, own, -1, &fade);
        if (!liefeng1.empty() && liefeng1[0]) FadeNow(liefeng1[0]->gameObject(), 0.5f, false);
        Burst(piecesParticle2, 2.5f);
        ColliderDestroyed();
    }
}

// Runs like HitBuildingA, but fragments leave their parent before they fall. The jolt starts 0.1 s
// after the hit, so by then they are detached and the parent's shift no longer carries them.
void Scene3CrashObject::HitBuildingB() {
    const int stage = twoStageHitsLeft--;
    const Fall fall{.mass = 0.1f,
                    .continuous = true,
                    .fxMin = 20,
                    .fxMax = 25,
                    .fyMin = 10,
                    .fyMax = 15,
                    .detach = true,
                    .massAfterForce = true};
    const FadeAfter fade{2, 1, true, -1};
    if (stage == 2) {
        App::Audio().Play("building_crach", false, 1, 1);
        Jolt();
        FallEach(pieces, fall, 150, &fade);
        // Only these five places slide; the others in pieces_1 keep still until the next stage
        // drops the whole list.
        Slides(pieces_1,
               {{1, 0.74f, 4.08f}, {2, -1.38f, 3.81f}, {3, -0.61f, 2.96f}, {4, -1.47f, 1.73f}, {9, 1, 0.9f}});
        Burst(piecesParticle, 2.5f);
        ColliderEnabled();
    } else if (stage == 1) {
        App::Audio().Play("building_crach", false, 1, 1);
        FallEach(pieces_1, fall, -1, &fade);
        for (auto& p : pieces_2)
            if (p) FadeNow(*p, 1, true);
        if (!liefeng1.empty() && liefeng1[0]) FadeNow(liefeng1[0]->gameObject(), 0.5f, true);
        Burst(piecesParticle2, 2.5f);
        ColliderDestroyed();
    }
}

// Follows the two stages of the other buildings and also brings down the viaduct pieces in gaojias
// on the first hit. Fragments are gone after 3 + 1 = 4 s.
void Scene3CrashObject::HitBuildingC() {
    const int stage = twoStageHitsLeft--;
    const Fall fall{.mass = 0, .continuous = true, .fxMin = 200, .fxMax = 250, .fyMin = 100, .fyMax = 150};
    const FadeAfter fade{3, 1, true, -1};
    // Takes the first gaojias object out of its parent with its world pose kept, so the jolt does
    // not drag it along. At skips an empty place with a warning.
    const auto detachViaduct = [this] {
        if (engine::GameObject* g = At(gaojias, 0)) g->transform().setParent(nullptr, true);
    };
    if (stage == 2) {
        App::Audio().Play("building_crach", false, 1, 1);
        Jolt();
        FallEach(pieces, fall, 150, &fade);
        Slides(pieces_1, {{0, 0.82f, 0.68f},
                          {1, -0.839f, -1.287f},
                          {2, 0.745f, -0.81f},
                          {3, -0.114f, -2.796f},
                          {4, 0.571f, -2.238f},
                          {6, 0.962f, -3.35f},
                          {7, -1.06f, -4.028f},
                          {8, 0.362f, -4.395f},
                          {9, 1.48f, -4.35f}});
        Burst(piecesParticle, 1.5f);
        detachViaduct();
        // The viaduct starts to fall 0.1 s after the hit, the same delay Jolt uses. This object
        // may be destroyed in between, hence the handle.
        engine::Handle<Scene3CrashObject> self(this);
        App::Tool().DelayCall(*this, 0.1f, [self] {
            if (self) self->CollapseViaduct();
        });
        ColliderEnabled();
    } else if (stage == 1) {
        App::Audio().Play("building_crach", false, 1, 1);
        FallEach(pieces_1, fall, -1, &fade);
        if (!liefeng1.empty() && liefeng1[0]) FadeNow(liefeng1[0]->gameObject(), 0.5f, true);
        Burst(piecesParticle2, 1.5f);
        detachViaduct();
        ColliderDestroyed();
    }
}

// Drops each gaojias piece with a weaker push than the building's own fragments get. It checks no
// counter, so each further call pushes the pieces again and starts new fades.
void Scene3CrashObject::CollapseViaduct() {
    const FadeAfter fade{3, 1, true, -1};
    FallEach(gaojias, {.mass = 0, .continuous = true, .fxMin = 80, .fxMax = 150, .fyMin = 50, .fyMax = 100},
             150, &fade);
}

// The gem goes on moving as a body during the delay, drawn at order 106 until the flight lowers
// it. The flight runs as a routine of this object, so it starts only if both object and gem still
// exist.
void Scene3CrashObject::FlyGemLater(engine::GameObject& gem, float delay) {
    if (auto* s = gem.getComponent<engine::SpriteRenderer>()) s->sortingOrder = 106;
    engine::Handle<Scene3CrashObject> self(this);
    engine::Handle<engine::GameObject> g(gem);
    App::Tool().DelayCall(*this, delay, [self, g] {
        if (self && g) self->StartRoutine(self->IE_GemFlyToCollector(g, 1));
    });
}

// Gems can come out in both stages: from pieces_1 on the first hit and from pieces on the second.
// They fly to the collector instead of fading.
void Scene3CrashObject::HitGemRock() {
    const int stage = twoStageHitsLeft--;
    if (stage == 2) {
        App::Audio().PlayRandom(kStone2, false);
        for (auto& p : plants)
            if (p) FadeNow(*p, 0.5f, true);
        Jolt();
        const FadeAfter fade{2, 1, true, 0.4f};
        for (auto& p : pieces_1) {
            if (!p) continue;
            const bool gem = p->name() == kGemName;
            // A gem is thrown with x exactly 150 and y between 100 and 150; the other fragments
            // get a body but no push, because their upper bounds stay 0.
            FallOne(*p, gem ? Fall{.mass = 0,
                                   .continuous = true,
                                   .fxMin = 150,
                                   .fxMax = 150,
                                   .fyMin = 100,
                                   .fyMax = 150}
                            : Fall{.mass = 0, .continuous = true});
            if (gem)
                FlyGemLater(*p, 1.5f);
            else if (engine::Random::value() > fade.chanceAbove)
                FadeLater(*p, fade);
        }
        Slides(
            pieces,
            {{6, 2.67f, 0.48f}, {2, 1.12f, 3.14f}, {5, 1.73f, 0.47f}, {1, -1.05f, 2.27f}, {8, 2.86f, 0.97f}});
        Burst(piecesParticle, 1.5f);
        ColliderEnabled();
        Show(yanwu);
    } else if (stage == 1) {
        App::Audio().PlayRandom(kStone2, false);
        if (baoshiCollider2D) baoshiCollider2D->setEnabled(false);
        ColliderDisabled();
        FadeSprites(liefeng1, 0.5f, true);
        const FadeAfter fade{2, 1, true, 0.3f};
        for (auto& p : pieces) {
            if (!p) continue;
            FallOne(*p,
                    {.mass = 0, .continuous = true, .fxMin = 200, .fxMax = 250, .fyMin = 100, .fyMax = 150});
            // Names are counted in characters: a Chinese fragment name is short however many bytes it takes.
            if (engine::utf8Length(p->name()) <= kShortNameChars) {
                if (engine::Random::value() > fade.chanceAbove) FadeLater(*p, fade);
            } else if (p->name() == "Baoshi1") {
                FlyGemLater(*p, 1.5f);
            } else if (p->name() == "Baoshi2") {
                // The first gem leaves at 1.5 s and flies for 1 s, so it arrives at 2.5 s, before
                // this one leaves at 3 s.
                FlyGemLater(*p, 3);
            }
        }
        Burst(piecesParticle2, 1.5f);
        Show(yanwu1);
    }
}

// On the first hit pieces only slides, on the second pieces_1 drops and on the third pieces_2. The
// fragments in pieces never fall here.
void Scene3CrashObject::HitTower() {
    const int stage = threeStageHitsLeft--;
    if (stage == 3) {
        App::Audio().PlayRandom(kStone4, false);
        Jolt();
        Slides(pieces, {{8, -0.21f, -0.97f},
                        {5, 1.24f, -0.34f},
                        {4, 0.46f, 0.29f},
                        {9, 2.1f, -0.91f},
                        {11, 0.7f, 5.22f},
                        {14, 0.97f, 2.053f}});
        Burst(piecesParticle, 1.5f);
        ColliderEnabled();
        Show(yanwu);
    } else if (stage == 2) {
        App::Audio().PlayRandom(kStone4, false);
        Jolt();
        FadeSprites(liefeng1, 0.5f, true);
        // With chanceAbove 0 a fragment stays only if the draw is exactly 0, so practically all of
        // them fade.
        const FadeAfter fade{2, 1, true, 0};
        FallEach(pieces_1, {.mass = 0.2f, .continuous = true}, -1, &fade);
        // Lowers the first child to local y -2.1 while the jolt moves the parent, so both
        // movements add up on screen.
        if (transform().childCount() > 0)
            engine::tween::moveY(*transform().child(0), -2.1f, 0.5f, engine::Space::Self);
        Burst(piecesParticle, 1.5f);
        ColliderEnabled();
        Show(yanwu1);
    } else if (stage == 1) {
        App::Audio().Play("architecture_crach", false, 1, 1);
        ColliderDisabled();
        FadeSprites(liefeng2, 0.5f, true);
        const FadeAfter fade{2, 1, true, -1};
        for (auto& p : pieces_2) {
            if (!p) continue;
            FallOne(*p,
                    {.mass = 0.1f, .continuous = true, .fxMin = 7, .fxMax = 10, .fyMin = 10, .fyMax = 15});
            // The name is tested first, so the tower top fades whatever the draw gives.
            if (p->name() == kTowerTopName || engine::Random::value() > 0) FadeLater(*p, fade);
        }
        Burst(piecesParticle2, 1.5f);
        Show(yanwu2);
    }
}

// Flies an arc: x runs evenly to 0 over the whole duration, while y climbs to 6 in the first half
// and drops to 0 in the second. With duration 1 the top is at 0.5 s and the arrival at 1 s.
engine::Routine Scene3CrashObject::IE_GemFlyToCollector(engine::Handle<engine::GameObject> gem,
                                                        float duration) {
    if (!gem) co_return;
    App::Audio().PlayDetached("gem_jump", 1, 1);
    gem->setActive(true);
    // Must come before the tweens, which use local coordinates: with the target as parent, (0, 0)
    // is the target itself and the gem follows it if it moves. The kept world pose avoids a jump
    // at the start.
    if (baoshiCollectTarget) gem->transform().setParent(baoshiCollectTarget.get(), true);
    engine::tween::moveY(*gem, 6, duration / 2, engine::Space::Self).ease(engine::Ease::OutQuad);
    engine::tween::moveX(*gem, 0, duration, engine::Space::Self).ease(engine::Ease::Linear);
    co_await engine::WaitForSeconds(duration / 2);
    // The gem can be destroyed during the wait, so the handle is tested again before use.
    if (!gem) co_return;
    // From the top of the arc the gem is drawn at 60 instead of 106, behind sprites ordered
    // between the two.
    if (auto* s = gem->getComponent<engine::SpriteRenderer>()) s->sortingOrder = 60;
    engine::Handle<Scene3CrashObject> self(this);
    engine::tween::moveY(*gem, 0, duration / 2, engine::Space::Self)
        .ease(engine::Ease::InQuad)
        .onComplete(*gem, [self, gem] {
            if (gem) gem->setActive(false);
            App::Audio().PlayDetached("gem_collect", 1, 1);
            // Without a vehicle set, the gem is still hidden and the sound still plays; only the
            // collect effect is left out.
            if (self && self->m_chuiche) self->m_chuiche->PlayCollectEffect();
        });
}

namespace {
// The strings are the names the registry knows, so renaming a member does not rename its entry.
// The hit counters and boxCollider are not listed: they start from their defaults and from Start.
const engine::Registrar<Scene3CrashObject> reg("Scene3CrashObject", [](auto& t) {
    using C = Scene3CrashObject;
    t.field("pieces", &C::pieces)
        .field("pieces_1", &C::pieces_1)
        .field("pieces_2", &C::pieces_2)
        .field("liefeng1", &C::liefeng1)
        .field("liefeng2", &C::liefeng2)
        .field("plants", &C::plants)
        .field("plants2", &C::plants2)
        .field("gaojias", &C::gaojias)
        .field("piecesParticle", &C::piecesParticle)
        .field("piecesParticle2", &C::piecesParticle2)
        .field("yanwu", &C::yanwu)
        .field("yanwu1", &C::yanwu1)
        .field("yanwu2", &C::yanwu2)
        .field("baoshiCollectTarget", &C::baoshiCollectTarget)
        .field("m_chuiche", &C::m_chuiche)
        .field("baoshiCollider2D", &C::baoshiCollider2D);
    t.method("HitStone", &C::HitStone)
        .method("HitBuildingA", &C::HitBuildingA)
        .method("HitBuildingB", &C::HitBuildingB)
        .method("HitBuildingC", &C::HitBuildingC)
        .method("HitGemRock", &C::HitGemRock)
        .method("HitTower", &C::HitTower)
        .method("CollapseViaduct", &C::CollapseViaduct);
});
}  // namespace

}  // namespace game
