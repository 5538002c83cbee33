#include "game/framework/scenery/trigger_controller.h"

#include "engine/data/registry.h"

namespace game {

void TriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() != kBodyCollider) return;
    if (onTriggerEnter.empty()) return;
    if (onlyActiveOne) {
        if (hasTriggered) return;
        hasTriggered = true;  // before the handlers, so one of them may re-arm the zone
    }
    onTriggerEnter();
}

namespace {
const engine::Registrar<TriggerController> reg("TriggerController", [](auto& t) {
    t.field("onlyActiveOne", &TriggerController::onlyActiveOne);
    t.method("ResetTrigger", &TriggerController::ResetTrigger);
});
}

}  // namespace game
