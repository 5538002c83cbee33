// The bottle recycling game at the end of the street-sweeper level ("businesszoneendrecycle").
// Until the game itself is built the scene only hands over: a short pause, then "title".
#pragma once
#include "engine/core/routine.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class BusinessZoneRecycyleManager : public BaseSceneEndManager {
  public:
    static constexpr float kHandOverAfter = 2;
    static constexpr float kLoadDelay = 0.3f;

    void Start() override;

  private:
    engine::Routine IE_HandOver();
};

}  // namespace game
