// The steel works of the ruins level ("buildingruinsendrecycle"). Until its smelting game is
// built the scene only hands over: a short pause, then "title".
#pragma once
#include "engine/core/routine.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class BuildingRuinRecycleManager : public BaseSceneEndManager {
  public:
    void Start() override;

  private:
    engine::Routine IE_HandOver();
};

}  // namespace game
