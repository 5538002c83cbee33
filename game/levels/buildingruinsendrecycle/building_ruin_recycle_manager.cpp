#include "game/levels/buildingruinsendrecycle/building_ruin_recycle_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

void BuildingRuinRecycleManager::Start() { StartRoutine("IE_HandOver", IE_HandOver()); }

engine::Routine BuildingRuinRecycleManager::IE_HandOver() {
    co_await engine::WaitForSeconds(2);
    App::Level().LoadScene("title", 0.3f, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<BuildingRuinRecycleManager> reg("BuildingRuinRecycleManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
});
}  // namespace

}  // namespace game
