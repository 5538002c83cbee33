// Small helpers of the stand-alone car kit: the named-object replacement at load, the input axis
// with the touch buttons' fallback, and the reload of the current scene.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace game::CarKit {

// `ref` becomes the active scene object named `name` when there is one.
void Replace(engine::Handle<engine::GameObject>& ref, const char* name);
// The input axis when its magnitude exceeds 0.005, else `h` for "Horizontal", `v` for "Vertical".
float Axis(const std::string& axis, float h, float v);
// Through the game's scene loader, so the old scene's delayed calls and sounds are cleaned up.
void ReloadScene();

}  // namespace game::CarKit
