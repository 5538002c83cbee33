/*
 * Finds an object's relay or adds one, so repeated callers subscribe to the same events, and
 * registers the type by name.
 */
#include "game/framework/scenery/collider2d_event.h"

#include "engine/data/registry.h"

namespace game {

Collider2DEvent& Collider2DEvent::Get(engine::GameObject& obj) {
    if (auto* relay = obj.getComponent<Collider2DEvent>()) return *relay;
    return *obj.addComponent<Collider2DEvent>();
}

namespace {
const engine::Registrar<Collider2DEvent> reg("Collider2DEvent");
}

}  // namespace game
