#include "game/levels/buildingruinsend/scene3_end_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

void Scene3EndManager::Start() { StartRoutine("IE_HandOver", IE_HandOver()); }

engine::Routine Scene3EndManager::IE_HandOver() {
    co_await engine::WaitForSeconds(kHandOverAfter);
    App::Level().LoadScene(nextSceneName, kLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<Scene3EndManager> reg("Scene3EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.check("nextSceneName", [](const Scene3EndManager& m) -> std::optional<std::string> {
        if (m.nextSceneName.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
