/*
 * Adds up contact time per physics step and reloads the scene once when the limit is reached. The
 * collision callbacks only raise a flag; FixedUpdate takes it, clears it and hands it to Step.
 */
#include "game/vehicles/car_kit/check_for_game_over.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "game/vehicles/car_kit/kit_common.h"

namespace game {

bool GameOverClock::Step(bool touched, float dt) {
    CollisionDuration = touched ? CollisionDuration + dt : 0;
    // IsGameOver latches, so true is returned once however long contact goes on. With steps of
    // 0.02 s and the default 5 s that is after about 250 touching steps in a row.
    if (IsGameOver || CollisionDuration < TimeToGameOver) return false;
    IsGameOver = true;
    return true;
}

void GameOverClock::FixedUpdate() {
    // The contacts reported after the previous step.
    const bool touched = m_touched;
    // Cleared before the early return below, so the next step counts as contact only if a callback
    // reports it again.
    m_touched = false;
    if (!Step(touched, engine::Time::fixedDeltaTime())) return;
    engine::Log::info("GameOver!");
    CarKit::ReloadScene();
}

namespace {
template <class G>
void ClockFields(engine::TypeBuilder<G>& t) {
    t.field("TimeToGameOver", &G::TimeToGameOver);
}
const engine::Registrar<CheckForGameOver> reg("CheckForGameOver", [](auto& t) { ClockFields(t); });
const engine::Registrar<CheckForGameOver2D> reg2D("CheckForGameOver2D", [](auto& t) { ClockFields(t); });
}  // namespace

}  // namespace game
