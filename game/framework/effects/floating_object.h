// An object that floats in a Water: the box that counts for buoyancy, how heavy it is, and
// whether it rights itself or bobs. It needs a 2D rigid body and a 2D collider on its object.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class FloatingObject : public engine::Component {
  public:
    engine::Vec2 Center{};
    engine::Vec2 Size{};
    float Density = 1;
    float SinikDepth = 0;
    bool FixRotation = false;
    bool useSway = false;
    float SwayRange = 0.1f;
    float SwaySpeed = 0.2f;

    // `_Center` in world space.
    engine::Vec3 GetWorldCenter() const { return transform().transformPoint(engine::Vec3(Center)); }
};

}  // namespace game
