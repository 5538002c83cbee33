#include "game/levels/businesszoneend/scene2_end_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

void Scene2EndManager::Start() { StartRoutine("IE_HandOver", IE_HandOver()); }

engine::Routine Scene2EndManager::IE_HandOver() {
    co_await engine::WaitForSeconds(kHandOverAfter);
    App::Level().LoadScene(nextSceneName, kLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<Scene2EndManager> reg("Scene2EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.check("nextSceneName", [](const Scene2EndManager& m) -> std::optional<std::string> {
        if (m.nextSceneName.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
