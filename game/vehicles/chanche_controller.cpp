/*
 * Switches input off only after the base start has run, so this call has the last word, and turns
 * the invisibility callback into an event.
 */
#include "game/vehicles/chanche_controller.h"

#include "engine/data/registry.h"

namespace game {

void ChancheController::Start() {
    BaseLvdaiCheController::Start();
    SetInputEnabled(false);
}

void ChancheController::OnBecameInvisible() { onBecameInvisibleAction(); }

namespace {
const engine::Registrar<ChancheController> reg("ChancheController",
                                               [](auto& t) { t.template base<BaseLvdaiCheController>(); });
}  // namespace

}  // namespace game
