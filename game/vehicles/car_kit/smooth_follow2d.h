// The car kit's camera: after every update it sits `distance` behind its target along its own
// forward axis (no smoothing).
#pragma once
#include "engine/core/game_object.h"

namespace game {

class SmoothFollow2D : public engine::Component {
  public:
    engine::Handle<engine::GameObject> target;
    float distance = 10;

    void LateUpdate() override;
};

}  // namespace game
