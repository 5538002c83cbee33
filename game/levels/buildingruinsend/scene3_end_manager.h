// The end scene of the ruins drive ("buildingruinsend"). Until its crane and crusher are built
// the scene only hands over: a short pause among the cleared ruins, then the next scene.
#pragma once
#include "engine/core/routine.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class Scene3EndManager : public BaseSceneEndManager {
  public:
    static constexpr float kHandOverAfter = 2;
    static constexpr float kLoadDelay = 0.3f;

    void Start() override;

  private:
    engine::Routine IE_HandOver();
};

}  // namespace game
