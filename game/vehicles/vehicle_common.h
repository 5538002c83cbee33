// Small helpers shared by the vehicle bodies: screen projection of a vehicle, the righting
// direction from the body's tilt, and the sound manager reached only when the root is up.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

class MgrAudio;

namespace VehicleCommon {

// Screen x (pixels) of a world point through the main camera; the screen's middle without one.
float ScreenX(engine::Vec3 world);

// -1 (turn clockwise), +1 (counter-clockwise) or 0 for a body tilted `z` degrees (any range,
// read in [0, 360)): clamp < z < 180 gives -1, 180 < z < 360 - clamp gives +1.
int RightingSign(float z, float clampRotate);

// The sound manager, or null when the application root cannot come up.
MgrAudio* Audio();

}  // namespace VehicleCommon
}  // namespace game
