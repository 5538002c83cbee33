// The end scene of the street-sweeper drive ("businesszoneend"). Until its sorting game is built
// the scene only hands over: a short pause on the tidy street, then the next scene.
#pragma once
#include "engine/core/routine.h"
#include "game/framework/levelbase/base_scene_end_manager.h"

namespace game {

class Scene2EndManager : public BaseSceneEndManager {
  public:
    static constexpr float kHandOverAfter = 2;
    static constexpr float kLoadDelay = 0.3f;

    void Start() override;

  private:
    engine::Routine IE_HandOver();
};

}  // namespace game
