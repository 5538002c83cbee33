#include "game/levels/snowfieldend/scene5_end_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

void Scene5EndManager::Start() { StartRoutine("IE_HandOver", IE_HandOver()); }

engine::Routine Scene5EndManager::IE_HandOver() {
    co_await engine::WaitForSeconds(kHandOverAfter);
    App::Level().LoadScene(nextSceneName, 0, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<Scene5EndManager> reg("Scene5EndManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
    t.check("nextSceneName", [](const Scene5EndManager& m) -> std::optional<std::string> {
        if (m.nextSceneName.empty()) return std::string("is required but empty");
        return std::nullopt;
    });
});
}  // namespace

}  // namespace game
