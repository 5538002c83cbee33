#include "game/levels/snowfieldendrecycle/snowfield_end_recycle_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

void SnowfieldEndRecycleManager::Start() { StartRoutine("IE_Celebrate", IE_Celebrate()); }

engine::Routine SnowfieldEndRecycleManager::IE_Celebrate() {
    co_await engine::WaitForSeconds(kCelebrateAfter);
    ShowEndUI();
    LogEndAnalytics();
    App::Level().LoadScene("title", kTitleDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<SnowfieldEndRecycleManager> reg("SnowfieldEndRecycleManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
});
}  // namespace

}  // namespace game
