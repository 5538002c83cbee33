// An object that floats in a Water: the box that counts for buoyancy, how heavy it is, and
// whether it rights itself or bobs. It needs a 2D rigid body and a 2D collider on its object.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class FloatingObject : public engine::Component {
public:
    engine::Vec2 _Center{};
    engine::Vec2 _Size{};
    float _Density = 1;
    float _SinikDepth = 0;
    bool _FixRotation = false;
    bool useSway = false;
    float _SwayRange = 0.1f;
    float _SwaySpeed = 0.2f;

    // `_Center` in world space.
    engine::Vec3 GetWorldCenter() const { return transform().transformPoint(engine::Vec3(_Center)); }
};

}  // namespace game
