// The paper-pulping game of the snowfield ("snowfieldendrecycle"). For now it only celebrates
// and goes back to the title.
#pragma once
#include "engine/core/routine.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class SnowfieldEndRecycleManager : public BaseSceneEndManager {
  public:
    static constexpr float kCelebrateAfter = 2;
    static constexpr float kTitleDelay = 4;

    void Start() override;

  private:
    engine::Routine IE_Celebrate();
};

}  // namespace game
