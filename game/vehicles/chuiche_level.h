// What the hammer vehicle needs of the ruins level's manager: whether the elevator ride is still to
// come, the ride itself and the elevator's control lever. The ruins manager derives from this
// base; the hammer reaches it through a checked cast of its `m_SceneManager`, so in any other
// level the elevator case does nothing.
#pragma once
#include "game/framework/levelbase/base_scene_manager.h"

namespace game {

class Scene3ManagerBase : public BaseSceneManager {
  public:
    // True while the hammer vehicle may still ride the elevator up; the ride clears it.
    bool canReturnBack = true;

    virtual void RideElevatorUp() = 0;
    // False turns the lever away; true sends the vehicle on from the elevator.
    virtual void SetElevatorLever(bool on) = 0;
};

}  // namespace game
