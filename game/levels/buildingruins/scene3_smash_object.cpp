/*
 * Breaks scenery in two independent ways: one jolts the whole object and swaps its single sprite,
 * the other swaps the children's sprites, gives them dynamic bodies, throws them off and hides the
 * parent after a delay. The two share no state and read separate sprite fields. The registration
 * at the end makes both, and the hiding, available by name.
 */
#include "game/levels/buildingruins/scene3_smash_object.h"

#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_tool.h"

namespace game {

void Scene3SmashObject::Smash() {
    App::Audio().Play("metal_crach", false, 1, 1);
    engine::GameObject& o = gameObject();
    // The sideways move runs from 0.1 to 0.4 s. Meanwhile the object rises until 0.25 s and sinks
    // back by 0.4 s, so it ends 0.5 further along its local x at its old height.
    engine::tween::moveX(o, 0.5f, 0.3f, engine::Space::Self).relative().delay(0.1f);
    engine::tween::moveY(o, 0.2f, 0.15f, engine::Space::Self).relative().delay(0.1f);
    engine::tween::moveY(o, -0.2f, 0.15f, engine::Space::Self).relative().delay(0.25f);
    if (auto* s = o.getComponent<engine::SpriteRenderer>()) s->sprite = smashedSprite;
}

void Scene3SmashObject::SmashApart() {
    App::Audio().Play("oil_crach", false, 1, 1);
    for (size_t i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = *transform().child(i);
        // A child without its broken sprite keeps the one it shows.
        if (auto* s = child.getComponent<engine::SpriteRenderer>(); s && i < smashedSprites.size())
            s->sprite = smashedSprites[i];
        auto* rb = child.getComponent<engine::Rigidbody2D>();
        if (!rb) rb = child.addComponent<engine::Rigidbody2D>();
        rb->bodyType = engine::RigidbodyType2D::Dynamic;
        // Each child draws its own force, to the right and upwards, so the pieces spread out.
        rb->AddForce({engine::Random::range(700.0f, 1000.0f), engine::Random::range(100.0f, 300.0f)});
    }
    engine::Handle<Scene3SmashObject> self(this);
    App::Tool().DelayCall(*this, kHideAfter, [self] {
        if (self) self->Hide();
    });
}

namespace {
const engine::Registrar<Scene3SmashObject> reg("Scene3SmashObject", [](auto& t) {
    t.field("smashedSprite", &Scene3SmashObject::smashedSprite)
        .field("smashedSprites", &Scene3SmashObject::smashedSprites);
    t.method("Smash", &Scene3SmashObject::Smash)
        .method("SmashApart", &Scene3SmashObject::SmashApart)
        .method("Hide", &Scene3SmashObject::Hide);
});
}  // namespace

}  // namespace game
