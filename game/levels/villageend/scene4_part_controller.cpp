/*
 * Turns a part's physics contacts into three effects: the shared belt flag, the landing sounds and
 * the hand-over to the magnet. Contact with the belt writes a static flag in Scene4EndManager that
 * parts share without a count. Entering the magnet's area runs CatchBy, which freezes the part
 * under a holder, and ReleaseFromMagnet later undoes that. attractByMagnet links these paths:
 * while it is set, leaving the belt or entering the recycling zone changes nothing.
 */
#include "game/levels/villageend/scene4_part_controller.h"

#include <string>

#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/villageend/scene4_end_manager.h"

namespace game {

namespace {
// CatchBy builds its clip name from the same "metal_small" prefix, so renaming these clips means
// changing both places.
const std::vector<std::string> kMetalSounds{"metal_small1", "metal_small2", "metal_small3", "metal_small4",
                                            "metal_small5"};
const std::vector<std::string> kPlasticSounds{"plastic_res1", "plastic_res2", "plastic_res3", "plastic_res4",
                                              "plastic_res5"};
}  // namespace

void Scene4PartController::Awake() {
    m_body = engine::Handle<engine::Rigidbody2D>(getComponent<engine::Rigidbody2D>());
}

bool Scene4PartController::IsBelt(const engine::Collision2D& c) {
    const engine::GameObject* other = c.gameObject();
    return other && other->name() == kBeltName;
}

// Written again on each physics step of contact, so when one part's exit clears the shared flag,
// another part still lying there sets it back.
void Scene4PartController::OnCollisionStay2D(const engine::Collision2D& c) {
    if (IsBelt(c)) Scene4EndManager::objectOnChuansongdai = true;
}

void Scene4PartController::OnCollisionExit2D(const engine::Collision2D& c) {
    if (IsBelt(c) && !attractByMagnet) Scene4EndManager::objectOnChuansongdai = false;
}

// One sound per part: a non-metal part stays silent about half the time, yet that silent landing
// still uses up its turn.
void Scene4PartController::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (IsBelt(c) || m_landingSoundPlayed || !m_landingSoundEnabled) return;
    if (canBeAttract)
        App::Audio().PlayRandom(kMetalSounds, false);
    else if (engine::Random::value() > 0.5f)
        App::Audio().PlayRandom(kPlasticSounds, false);
    m_landingSoundPlayed = true;
}

void Scene4PartController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& zone = other.gameObject();
    if (zone.name() == kMagnetAreaName) {
        if (canBeAttract) CatchBy(zone);
        return;
    }
    if (zone.name() == kRecycleName && !attractByMagnet) {
        // Re-arms the landing sound for the fall that follows; the delayed call then closes that
        // window for good.
        m_landingSoundPlayed = false;
        SetSortingOrderLater(kDroppedOrder, kOrderDelay);
        engine::Handle<Scene4PartController> self(this);
        App::Tool().DelayCall(*this, kLastLandingWindow, [self] {
            if (self) self->m_landingSoundEnabled = false;
        });
        canBeAttract = false;
    }
}

void Scene4PartController::CatchBy(engine::GameObject& area) {
    App::Audio().PlayDetached("metal_small" + std::to_string(engine::Random::range(1, 6)), 1, 1);
    if (auto* b = m_body.get()) {
        // Physics must let go before the tween below moves the part, or gravity and contacts would
        // pull against it.
        b->constraints = engine::RigidbodyConstraints2D::FreezeAll;
        b->bodyType = engine::RigidbodyType2D::Kinematic;
        b->setVelocity({0, 0});
        engine::Handle<engine::Rigidbody2D> bodyH = m_body;
        App::Tool().DelayCall(*this, kSettle, [bodyH] {
            if (auto* live = bodyH.get()) live->setVelocity({0, 0});
        });
    }
    if (auto* c = getComponent<engine::Collider2D>()) c->isTrigger = true;
    if (auto* s = getComponent<engine::SpriteRenderer>()) s->sortingOrder = kHeldOrder;
    // About three catches in ten go to child 0, the rest to child 1. With a single child both
    // draws end on that child, and without a holder the area itself becomes the parent.
    const size_t slot = engine::Random::value() > 0.7f ? 0 : 1;
    engine::GameObject* holder =
        area.transform().childCount() > slot ? area.transform().child(slot) : area.transform().lastChild();
    transform().setParent(holder ? holder : &area, true);
    engine::tween::move(gameObject(), {0, 0, 0}, kSettle, engine::Space::Self);
    // Clearing this makes a later entry into the catching area do nothing, so a part is caught
    // once.
    canBeAttract = false;
    attractByMagnet = true;
    if (auto* m = magnet.get()) {
        engine::tween::killAll(*m);
        // A scale other than 1 means the magnet's tween was stopped partway, so the size is eased
        // back and its loop sound ended.
        if (m->transform().localScale().x != 1) {
            engine::tween::scale(*m, 1, 0.5f);
            App::Audio().StopLater("loop_magnet", 0);
        }
    }
}

void Scene4PartController::ReleaseFromMagnet() {
    transform().setParent(nullptr, true);
    if (auto* b = m_body.get()) {
        b->bodyType = engine::RigidbodyType2D::Dynamic;
        b->constraints = engine::RigidbodyConstraints2D::None;
    }
    if (auto* c = getComponent<engine::Collider2D>()) c->isTrigger = false;
    // The held order stays for the first half second of the fall.
    SetSortingOrderLater(kDroppedOrder, kOrderDelay);
    canBeAttract = false;
    // No longer held: should it bounce back onto the belt, leaving it clears the belt flag again
    // instead of holding the cycle open for good.
    attractByMagnet = false;
}

void Scene4PartController::SetSortingOrderLater(int order, float delay) {
    engine::Handle<engine::SpriteRenderer> sprite(getComponent<engine::SpriteRenderer>());
    App::Tool().DelayCall(*this, delay, [sprite, order] {
        if (auto* s = sprite.get()) s->sortingOrder = order;
    });
}

namespace {
const engine::Registrar<Scene4PartController> reg("Scene4PartController", [](auto& t) {
    // The private landing flags are not registered, so they start from their header defaults.
    t.field("canBeAttract", &Scene4PartController::canBeAttract)
        .field("attractByMagnet", &Scene4PartController::attractByMagnet)
        .field("magnet", &Scene4PartController::magnet);
});
}  // namespace

}  // namespace game
