/*
 * Finds an object's screen position by one of two routes: through the interface root it sits
 * under, or else through the main camera.
 */
#include "engine/runner/screen_point.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"

namespace engine {

namespace {
// The interface root an object sits under, if any: its widgets are seen by the root's camera.
UIRoot* rootAbove(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent()) {
        if (auto* root = o->getComponent<UIRoot>()) return root;
    }
    return nullptr;
}
}  // namespace

std::optional<Vec2> screenPointOf(const GameObject& obj, std::string& error) {
    // Interface objects need no main camera and skip the behind-the-camera test below.
    if (UIRoot* root = rootAbove(obj)) return root->worldToScreen(obj.transform().position());
    Camera* cam = Camera::main();
    if (!cam) {
        error = "no main camera to find '" + obj.name() + "' on the screen";
        return std::nullopt;
    }
    Vec3 p = cam->worldToScreenPoint(obj.transform().position());
    // Negative depth means behind the camera; a projected x and y would be meaningless there.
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
