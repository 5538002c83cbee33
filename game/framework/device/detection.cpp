/*
 * Answers the wide-screen question from the current aspect and, on request, acts on it by running
 * a callback or placing an element. The conditional calls test the aspect and then hand over to
 * the unconditional work.
 */
#include "game/framework/device/detection.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {

float Detection::CurrentAspect() {
    if (engine::Camera* cam = engine::Camera::main()) return cam->aspect();
    return engine::Screen::aspect();
}

void Detection::RunIfWideScreen(const std::function<void()>& action) {
    if (!action) return;
    if (IsWideScreen()) action();
}

void Detection::ShiftIfWideScreen(engine::GameObject& obj, ShiftKind kind) {
    if (IsWideScreen()) ShiftForWideScreen(obj, kind);
}

// Does not test the aspect itself; ShiftIfWideScreen does. The x is replaced, not added to, so
// repeating the call gives the same place.
void Detection::ShiftForWideScreen(engine::GameObject& obj, ShiftKind kind) {
    float x = 0;
    switch (kind) {
        case ShiftKind::Home:
            x = 50;
            break;
        case ShiftKind::Ad:
            x = -170;
            break;
        case ShiftKind::AdClose:
            x = -432.3f;
            break;
        case ShiftKind::Rate:
            x = -3.5f;
            break;
        // None and values outside the enum end here, before the transform is touched.
        default:
            return;
    }
    engine::Vec3 p = obj.transform().localPosition();
    obj.transform().setLocalPosition({x, p.y, p.z});
}

}  // namespace game
