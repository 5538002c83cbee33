/*
 * Looks up the finger and the main camera afresh on every call, so callers must expect an empty
 * result each time.
 */
#include "game/levels/common/finger_world.h"

#include "engine/input/gestures/finger_table.h"
#include "engine/render/camera.h"

namespace game {

std::optional<engine::Vec3> FingerWorldPoint(int finger) {
    auto pos = engine::Fingers::position(finger);
    engine::Camera* cam = engine::Camera::main();
    if (!pos || !cam) return std::nullopt;
    return cam->screenToWorldPoint({pos->x, pos->y, 10});
}

}  // namespace game
