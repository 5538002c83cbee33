/*
 * Waits out a short pause after Start and then asks the level manager to load the scene named in
 * nextSceneName, with a registrar check that reports an empty name.
 */
#include "game/levels/village/scene4_end_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

void Scene4EndManager::Start() { StartRoutine("IE_HandOver", IE_HandOver()); }

engine::Routine Scene4EndManager::IE_HandOver() {
    co_await engine::WaitForSeconds(kHandOverAfter);
    // The name is read after the pause, so a value set in those two seconds still counts.
    App::Level().LoadScene(nextSceneName, kLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<Scene4EndManager> reg("Scene4EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.check("nextSceneName", [](const Scene4EndManager& m) -> std::optional<std::string> {
        if (m.nextSceneName.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
