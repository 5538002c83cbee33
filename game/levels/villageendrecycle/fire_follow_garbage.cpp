/*
 * Copies the target's position, not its rotation, in each physics step; once the target is gone
 * the object stays where it was.
 */
#include "game/levels/villageendrecycle/fire_follow_garbage.h"

#include "engine/data/registry.h"

namespace game {

void FireFollowGarbage::FixedUpdate() {
    if (auto* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

namespace {
const engine::Registrar<FireFollowGarbage> reg("FireFollowGarbage", [](auto& t) {
    t.field("target", &FireFollowGarbage::target).field("offset", &FireFollowGarbage::offset);
});
}  // namespace

}  // namespace game
