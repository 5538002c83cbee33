/*
 * Turns touch events into movement. A press fixes a plane through the touched point, a drag event
 * intersects the finger's ray with that plane, and the difference from the previous hit goes to
 * the virtual MoveBy. The base class adds that step to the position as it is, while the range
 * class clamps the result to limits worked out by ComputeLimits from the main camera. Pressed,
 * TouchID and LastPos tie the events together, so a drag counts from a press until the same touch
 * is released.
 */
#include "game/framework/effects/drag_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_event_system.h"

namespace game {

using engine::Vec3;

void DragObject::OnEnable() {}

void DragObject::OnDisable() {
    DragStarted = false;
    Pressed = false;  // a press that never saw its release must not block the next grab
}

void DragObject::OnPress(bool pressed) {
    if (pressed) {
        if (Pressed) return;  // a second finger neither takes over nor releases
        TouchID = engine::UI::currentTouchId();
        DragStarted = false;
        Pressed = true;
        engine::Camera* cam = engine::UI::currentCamera();
        const Vec3 normal = cam ? cam->transform().rotation() * Vec3{0, 0, -1} : Vec3{0, 0, -1};
        DragPlane = engine::Plane::fromNormalAndPoint(normal, engine::UI::lastWorldHitPosition());
    } else if (Pressed && engine::UI::currentTouchId() == TouchID) {
        Pressed = false;
    }
}

bool DragObject::DragOffset(Vec3& offset) {
    // The early exits leave LastPos alone, so the next accepted event measures from the last point
    // that hit the plane.
    if (!Pressed || engine::UI::currentTouchId() != TouchID || !enabled()) return false;
    engine::Camera* cam = engine::UI::currentCamera();
    if (!cam) return false;
    const engine::Ray ray = cam->screenPointToRay(engine::UI::currentTouchPosition());
    float enter = 0;
    if (!DragPlane.raycast(ray, enter)) return false;
    const Vec3 p = ray.at(enter);
    offset = p - LastPos;
    LastPos = p;
    if (!DragStarted) {
        DragStarted = true;
        // LastPos may still hold a point from an earlier drag, so the first event just records
        // where this one starts. Otherwise the object would jump.
        offset = {};
    }
    if (offset.x != 0 || offset.y != 0) {
        // Scaling happens in local axes: with DragScale {1, 0} on an object turned 90 degrees
        // about z, it moves along world y alone.
        Vec3 local = transform().inverseTransformDirection(offset);
        local = {local.x * DragScale.x, local.y * DragScale.y, 0};
        offset = transform().transformDirection(local);
    }
    return true;
}

void DragObject::OnDrag(engine::Vec2) {
    Vec3 offset;
    if (DragOffset(offset)) MoveBy(offset);
}

void DragObject::MoveBy(Vec3 offset) {
    CurrentPos = LastPos;
    transform().setPosition(transform().position() + offset);
}

void DragRangeObject::OnEnable() {
    DragObject::OnEnable();
    ComputeLimits();
}

void DragRangeObject::Start() {
    if (!m_placed) ComputeLimits();
}

void DragRangeObject::ComputeLimits() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    if (!cam->orthographic) engine::Log::warning("Main camera is not orthographic camera!");
    // orthographicSize is half the view's height: 5 at an aspect of 1.6 gives a view 16 wide and
    // 10 high.
    const float viewH = 2 * cam->orthographicSize;
    const float viewW = cam->aspect() * cam->orthographicSize * 2;
    if (MoveRange.x < viewW) {
        XLimits = {CenterPos.x, CenterPos.x};
    } else {
        // A range 30 wide under a view 20 wide gives m = 5, so x may run 5 to either side of
        // CenterPos.x.
        const float m = (MoveRange.x - viewW) * 0.5f;
        // Placed at one end once: later enables (a visibility relay toggling the backdrop) keep
        // wherever the child left it.
        if (!m_placed) {
            const Vec3 p = transform().position();
            if (side == Side::Right)
                transform().setPosition({p.x - m, p.y, 0});
            else if (side == Side::Left)
                transform().setPosition({p.x + m, p.y, 0});
        }
        XLimits = {CenterPos.x - m, CenterPos.x + m};
    }
    if (viewH > MoveRange.y) {
        YLimits = {CenterPos.y, CenterPos.y};
    } else {
        const float d = (MoveRange.y - viewH) * 0.5f;
        YLimits = {CenterPos.y - d, CenterPos.y + d};
    }
    Pos = transform().position();
    // Recorded after the side shift, so ResetPosition returns to the shifted place.
    if (!m_placed) StartLocalPos = transform().localPosition();
    m_placed = true;
}

void DragRangeObject::ResetPosition() { transform().setLocalPosition(StartLocalPos); }

void DragRangeObject::MoveBy(Vec3 offset) {
    Pos = transform().position() + offset;
    // std::clamp needs its bounds in order. ComputeLimits keeps them so, since m and d are never
    // negative there.
    Pos.x = std::clamp(Pos.x, XLimits.x, XLimits.y);
    Pos.y = std::clamp(Pos.y, YLimits.x, YLimits.y);
    transform().setPosition(Pos);
}

namespace {
const engine::Registrar<DragObject> dragReg("DragObject",
                                            [](auto& t) { t.field("_DragScale", &DragObject::DragScale); });
const engine::Registrar<DragRangeObject> rangeReg("DragRangeObject", [](auto& t) {
    t.template base<DragObject>();
    t.field("_Side", &DragRangeObject::side)
        .field("_MoveRange", &DragRangeObject::MoveRange)
        .field("_FixCenter", &DragRangeObject::FixCenter)
        .field("_CenterPos", &DragRangeObject::CenterPos);
    t.method("ComputeLimits", &DragRangeObject::ComputeLimits)
        .method("ResetPosition", &DragRangeObject::ResetPosition);
});
}  // namespace

}  // namespace game
