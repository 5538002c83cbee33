#include "game/levels/businesszoneendrecycle/business_zone_recycyle_manager.h"

#include "engine/data/registry.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"

namespace game {

void BusinessZoneRecycyleManager::Start() { StartRoutine("IE_HandOver", IE_HandOver()); }

engine::Routine BusinessZoneRecycyleManager::IE_HandOver() {
    co_await engine::WaitForSeconds(kHandOverAfter);
    App::Level().LoadScene("title", kLoadDelay, SceneLoadType::LoadingCacheStreamFadeAsync);
}

namespace {
const engine::Registrar<BusinessZoneRecycyleManager> reg("BusinessZoneRecycyleManager", [](auto& t) {
    t.template base<BaseSceneEndManager>();
});
}  // namespace

}  // namespace game
