/*
 * Ensure can be called by any number of components: it looks for a guard on the scene loader's
 * object before adding one, so a single listener does the reset. Without an App it does nothing.
 */
#include "game/frontend/time_scale_guard.h"

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {
namespace {
const engine::Registrar<TimeScaleGuard> reg("TimeScaleGuard");
}  // namespace

void TimeScaleGuard::Ensure() {
    if (!App::Exists()) return;
    engine::GameObject& obj = App::Level().gameObject();
    if (!obj.getComponent<TimeScaleGuard>()) obj.addComponent<TimeScaleGuard>();
}

void TimeScaleGuard::Awake() {
    App::Level().AddSceneChangeListener(this, [](const std::string&) {
        if (engine::Time::timeScale() != 1) engine::Time::setTimeScale(1);
    });
}

}  // namespace game
