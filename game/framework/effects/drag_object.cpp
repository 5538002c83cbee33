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
    _DragStarted = false;
    _Pressed = false;  // a press that never saw its release must not block the next grab
}

void DragObject::OnPress(bool pressed) {
    if (pressed) {
        if (_Pressed) return;  // a second finger neither takes over nor releases
        _TouchID = engine::UI::currentTouchId();
        _DragStarted = false;
        _Pressed = true;
        engine::Camera* cam = engine::UI::currentCamera();
        const Vec3 normal = cam ? cam->transform().rotation() * Vec3{0, 0, -1} : Vec3{0, 0, -1};
        _DragPlane = engine::Plane::fromNormalAndPoint(normal, engine::UI::lastWorldHitPosition());
    } else if (_Pressed && engine::UI::currentTouchId() == _TouchID) {
        _Pressed = false;
    }
}

bool DragObject::DragOffset(Vec3& offset) {
    if (!_Pressed || engine::UI::currentTouchId() != _TouchID || !enabled()) return false;
    engine::Camera* cam = engine::UI::currentCamera();
    if (!cam) return false;
    const engine::Ray ray = cam->screenPointToRay(engine::UI::currentTouchPosition());
    float enter = 0;
    if (!_DragPlane.raycast(ray, enter)) return false;
    const Vec3 p = ray.at(enter);
    offset = p - _LastPos;
    _LastPos = p;
    if (!_DragStarted) {
        _DragStarted = true;
        offset = {};
    }
    if (offset.x != 0 || offset.y != 0) {
        Vec3 local = transform().inverseTransformDirection(offset);
        local = {local.x * _DragScale.x, local.y * _DragScale.y, 0};
        offset = transform().transformDirection(local);
    }
    return true;
}

void DragObject::OnDrag(engine::Vec2) {
    Vec3 offset;
    if (DragOffset(offset)) MoveBy(offset);
}

void DragObject::MoveBy(Vec3 offset) {
    _CurrentPos = _LastPos;
    transform().setPosition(transform().position() + offset);
}

void DragRangeObject::OnEnable() {
    DragObject::OnEnable();
    ComputeLimits();
}

void DragRangeObject::Start() {
    if (!placed_) ComputeLimits();
}

void DragRangeObject::ComputeLimits() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    if (!cam->orthographic) engine::Log::warning("Main camera is not orthographic camera!");
    const float viewH = 2 * cam->orthographicSize;
    const float viewW = cam->aspect() * cam->orthographicSize * 2;
    if (_MoveRange.x < viewW) {
        _XLimits = {_CenterPos.x, _CenterPos.x};
    } else {
        const float m = (_MoveRange.x - viewW) * 0.5f;
        // Placed at one end once: later enables (a visibility relay toggling the backdrop) keep
        // wherever the child left it.
        if (!placed_) {
            const Vec3 p = transform().position();
            if (_Side == Side::Right) transform().setPosition({p.x - m, p.y, 0});
            else if (_Side == Side::Left) transform().setPosition({p.x + m, p.y, 0});
        }
        _XLimits = {_CenterPos.x - m, _CenterPos.x + m};
    }
    if (viewH > _MoveRange.y) {
        _YLimits = {_CenterPos.y, _CenterPos.y};
    } else {
        const float d = (_MoveRange.y - viewH) * 0.5f;
        _YLimits = {_CenterPos.y - d, _CenterPos.y + d};
    }
    _Pos = transform().position();
    if (!placed_) _StartLocalPos = transform().localPosition();
    placed_ = true;
}

void DragRangeObject::ResetPosition() { transform().setLocalPosition(_StartLocalPos); }

void DragRangeObject::MoveBy(Vec3 offset) {
    _Pos = transform().position() + offset;
    _Pos.x = std::clamp(_Pos.x, _XLimits.x, _XLimits.y);
    _Pos.y = std::clamp(_Pos.y, _YLimits.x, _YLimits.y);
    transform().setPosition(_Pos);
}

namespace {
const engine::Registrar<DragObject> dragReg("DragObject", [](auto& t) { t.field("_DragScale", &DragObject::_DragScale); });
const engine::Registrar<DragRangeObject> rangeReg("DragRangeObject", [](auto& t) {
    t.template base<DragObject>();
    t.field("_Side", &DragRangeObject::_Side)
        .field("_MoveRange", &DragRangeObject::_MoveRange)
        .field("_FixCenter", &DragRangeObject::_FixCenter)
        .field("_CenterPos", &DragRangeObject::_CenterPos);
    t.method("ComputeLimits", &DragRangeObject::ComputeLimits).method("ResetPosition", &DragRangeObject::ResetPosition);
});
}  // namespace

}  // namespace game
