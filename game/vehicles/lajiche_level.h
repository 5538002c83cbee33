// What the garbage truck needs of the village level's manager: switching the level's own tap
// handler off while a truck sequence runs and on again at its end. The village manager derives
// from this base.
#pragma once
#include "game/framework/levelbase/base_scene_manager.h"

namespace game {

class Scene4ManagerBase : public BaseSceneManager {
  public:
    // True subscribes the level's tap handler to its gesture input, false unsubscribes it; the
    // calls do not nest (the truck pairs a false at a sequence's start with a true at its end).
    virtual void SetTapInput(bool on) = 0;
};

}  // namespace game
