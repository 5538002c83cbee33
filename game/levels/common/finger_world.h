// Where a finger is in the scene: its screen point at depth 10 through the main camera (the
// plane the level's objects lie in), or nothing when that finger is not down or there is no
// camera. Set pieces that follow a finger poll it every physics step.
#pragma once
#include <optional>

#include "engine/core/math.h"

namespace game {

std::optional<engine::Vec3> FingerWorldPoint(int finger);

}  // namespace game
