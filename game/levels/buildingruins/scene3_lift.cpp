// The lift between the upper road and the lower level: the lever sends the vehicle onto the
// platform and down; the lift-shaft wall brings it back up once the vehicle has passed the return
// zone below. The platform's tween runs in the fixed step, so the vehicle riding on it as its
// child moves with the physics.
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/levels/buildingruins/scene3_manager.h"
#include "game/vehicles/chuiche_controller.h"
#include "game/vehicles/dino_skel_controller.h"

namespace game {

using L = BaseLvdaiCheController::LvdaiControlState;

void Scene3Manager::SetElevatorLever(bool down) {
    if (down) {
        if (m_car) m_car->DriveToX(kLeverX);
        StartRoutine("IE_RideLiftDown", IE_RideLiftDown());
    } else if (elevaterController) {
        engine::tween::rotateZ(*elevaterController, kLeverUp, 0.5f);
    }
}

void Scene3Manager::TurnGears(float degrees) {
    for (size_t i = 0; i < gears.size() && i < 2; ++i) {
        if (!gears[i]) continue;
        engine::tween::rotateZ(*gears[i], i == 0 ? degrees : -degrees, 1, engine::RotateMode::Fast,
                               engine::Space::Self)
            .relative()
            .ease(engine::Ease::Linear)
            .loops(6, engine::LoopType::Restart);
    }
}

// The vehicle rides the platform to local y `y` and is given back to the child at the top or bottom.
void Scene3Manager::RideLift(float y, bool resetArrival) {
    if (!m_car || !elevater) return;
    m_car->transform().setParent(elevater.get(), true);
    engine::Handle<Scene3Manager> self(this);
    engine::tween::moveY(*elevater, y, kLiftTime, engine::Space::Self)
        .ease(engine::Ease::InOutQuad)
        .update(engine::UpdateMode::Fixed)
        .onComplete(*this, [self, resetArrival] {
            if (!self || !self->m_car) return;
            self->m_car->transform().setParent(nullptr, true);
            self->SetSteering(true);
            if (resetArrival) self->m_car->arrivedTheTarget = false;
            if (self->player) {
                self->player->EnableLongIdle();
                self->player->PlayHappy();
            }
        });
}

engine::Routine Scene3Manager::IE_RideLiftDown() {
    co_await engine::WaitForSeconds(0.1f);
    const double start = engine::Time::time();
    while (m_car && !m_car->arrivedTheTarget) {
        if (engine::Time::time() - start > kStrikeTimeout) {  // never reached the platform
            SetSteering(true);
            co_return;
        }
        co_await engine::WaitForFixedUpdate{};
    }
    if (!m_car) co_return;
    if (player) player->DisableLongIdle();
    if (elevaterController) engine::tween::rotateZ(*elevaterController, kLeverDown, 0.5f);
    App::Audio().Play("lift_strat", false, 1, 1);
    TurnGears(180);
    App::Audio().Play("lift_down_four", false, 1, 1);
    RideLift(kLiftDownY, true);
}

void Scene3Manager::RideElevatorUp() {
    if (player) player->DisableLongIdle();
    App::Audio().Play("lift_down_four", false, 1, 1);
    engine::Log::info("elevaterup");
    canReturnBack = false;
    if (m_car) {
        m_car->SetMoveState(L::Brake);
        m_car->SetInputEnabled(false);
    }
    TurnGears(-180);
    RideLift(kLiftUpY, false);
}

}  // namespace game
