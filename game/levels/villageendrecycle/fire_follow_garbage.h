// Keeps a flame on its burning piece: every physics step its object is put at the target's world
// position plus `offset`.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class FireFollowGarbage : public engine::Component {
  public:
    engine::Handle<engine::GameObject> target;
    engine::Vec3 offset{};

    void FixedUpdate() override;
};

}  // namespace game
