/*
 * Reduces positions and tilts to plain numbers, with fallbacks for a missing camera or application
 * root.
 */
#include "game/vehicles/vehicle_common.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game::VehicleCommon {

float ScreenX(engine::Vec3 world) {
    if (engine::Camera* cam = engine::Camera::main()) return cam->worldToScreenPoint(world).x;
    return engine::Screen::width() * 0.5f;
}

int RightingSign(float z, float clampRotate) {
    // With a clamp of 30, a tilt of -40 wraps to 320, which is below 330, and gives +1.
    z = engine::wrap360(z);
    if (z > clampRotate && z < 180) return -1;
    if (z > 180 && z < 360 - clampRotate) return 1;
    return 0;
}

MgrAudio* Audio() {
    if (!App::Exists()) return nullptr;
    return &App::Audio();
}

}  // namespace game::VehicleCommon
