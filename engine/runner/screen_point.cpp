#include "engine/runner/screen_point.h"

#include "engine/render/camera.h"

namespace engine {

std::optional<Vec2> screenPointOf(const GameObject& obj, std::string& error) {
    Camera* cam = Camera::main();
    if (!cam) {
        error = "no main camera to find '" + obj.name() + "' on the screen";
        return std::nullopt;
    }
    Vec3 p = cam->worldToScreenPoint(obj.transform().position());
    if (p.z < 0) {
        error = "'" + obj.name() + "' is behind the main camera";
        return std::nullopt;
    }
    return p.xy();
}

std::optional<Vec2> screenPointOf(const GameObject& obj) {
    std::string ignored;
    return screenPointOf(obj, ignored);
}

}  // namespace engine
