// End manager of the "village" level. Until its end scene's set pieces are built it only hands
// over: a short pause, then the next scene. Its class-wide conveyor flag is written by the loose
// parts of the scrap-car press.
#pragma once
#include "engine/core/routine.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class Scene4EndManager : public BaseSceneEndManager {
  public:
    static constexpr float kHandOverAfter = 2;
    static constexpr float kLoadDelay = 0.3f;

    // A loose part rests on a conveyor and is pushed along it. False at program start.
    static inline bool objectOnChuansongdai = false;

    void Start() override;

  private:
    engine::Routine IE_HandOver();
};

}  // namespace game
