// Puts the time scale back to 1 at every scene change, so a pause whose dialog went with its
// scene never freezes the next one. Sits on the scene loader's object, added once by the front
// end components that pause.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class TimeScaleGuard : public engine::Component {
  public:
    // Adds the guard to the scene loader's object unless it is there already.
    static void Ensure();
    void Awake() override;
};

}  // namespace game
