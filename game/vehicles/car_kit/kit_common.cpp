/*
 * Gives both driving scripts the same object lookup, axis fallback and scene reload.
 */
#include "game/vehicles/car_kit/kit_common.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game::CarKit {

// When no object has that name, the reference set in the editor is kept.
void Replace(engine::Handle<engine::GameObject>& ref, const char* name) {
    if (engine::GameObject* o = engine::Find(name)) ref = engine::Handle<engine::GameObject>(o);
}

float Axis(const std::string& axis, float h, float v) {
    const bool horizontal = axis == "Horizontal", vertical = axis == "Vertical";
    if (!horizontal && !vertical) return 0;
    // Real input wins over the buttons. A reading of 0.003 counts as idle, so with h = -1 the
    // result is -1; a reading of 0.2 is returned as it is.
    if (const auto* in = engine::InputSystem::current())
        if (const float a = in->axis(axis); std::fabs(a) > 0.005f) return a;
    return horizontal ? h : v;
}

void ReloadScene() {
    // Without the app there is no level manager to load through, so the call does nothing.
    if (!App::Exists()) return;
    const std::string scene = engine::Runtime::current().scenes().activeSceneName();
    App::Level().LoadScene(scene, 0, SceneLoadType::Default);
}

}  // namespace game::CarKit
