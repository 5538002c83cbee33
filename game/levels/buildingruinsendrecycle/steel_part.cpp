/*
 * Plays a scrap piece's idle and melt animations, tracks whether it is inside the pot's trigger
 * zone, and plays a drop sound when it hits another part. Awake looks up the skeleton that Start
 * and Melt then use. The two trigger callbacks keep touchedThePot up to date, but Melt does not
 * check it, so its caller decides when the piece may melt.
 */
#include "game/levels/buildingruinsendrecycle/steel_part.h"

#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

void SteelPart::Awake() {
    skeleton = engine::Handle<engine::SkeletonAnimation>(getComponent<engine::SkeletonAnimation>());
}

void SteelPart::Start() {
    if (auto* s = skeleton.get(); s && !defaultAnimation.empty()) s->SetAnimation(0, defaultAnimation, false);
}

void SteelPart::Melt() {
    if (auto* s = skeleton.get(); s && !meltAnimation.empty()) s->SetAnimation(0, meltAnimation, false);
    // The move is relative: the piece sinks 0.25 below where it lies, along its own axis, within
    // one second.
    engine::tween::moveY(gameObject(), -0.25f, 1, engine::Space::Self).relative();
    // With its colliders off and its body kinematic, physics no longer pushes the piece while the
    // tween moves it.
    for (auto* c : gameObject().getComponents<engine::Collider2D>()) c->setEnabled(false);
    if (auto* b = getComponent<engine::Rigidbody2D>()) b->setKinematic(true);
}

void SteelPart::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() == kPotName) touchedThePot = true;
}

void SteelPart::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().name() == kPotName) touchedThePot = false;
}

void SteelPart::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (engine::GameObject* other = c.gameObject(); other && other->compareTag(kPartTag))
        App::Audio().PlayRandom({"metal_iron_drop1", "metal_iron_drop2", "metal_iron_drop3"}, false);
}

namespace {
const engine::Registrar<SteelPart> reg("SteelPart", [](auto& t) {
    t.field("defaultAnimation", &SteelPart::defaultAnimation)
        .field("meltAnimation", &SteelPart::meltAnimation);
});
}  // namespace

}  // namespace game
