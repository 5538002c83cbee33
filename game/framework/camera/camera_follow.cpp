#include "game/framework/camera/camera_follow.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/render/camera.h"

namespace game {

void CameraFollow::Awake() {
    _UseLimits = !(_MaxXAndY.x == 0 && _MaxXAndY.y == 0) || !(_MinXAndY.x == 0 && _MinXAndY.y == 0);
    if (!_UseLimits) return;
    auto* cam = getComponent<engine::Camera>();
    if (!cam) {
        engine::Log::error("CameraFollow on '" + gameObject().name() + "': no camera; limits kept as set");
        return;
    }
    const float m = (cam->aspect() - _DefaultResolution.x / _DefaultResolution.y) * cam->orthographicSize;
    _MaxXAndY.x -= m;
    _MinXAndY.x += m;
}

void CameraFollow::LateUpdate() {
    if (!_Target) return;
    const engine::Vec3 cam = transform().position();
    const engine::Vec3 target = _Target->transform().position();
    const float t = static_cast<float>(engine::Time::time());
    float x = engine::lerp(cam.x, target.x, std::clamp(t * _XSmooth, 0.0f, 1.0f)) + _XOffset;
    float y = engine::lerp(cam.y, target.y, std::clamp(t * _YSmooth, 0.0f, 1.0f)) + _YOffset;
    if (_UseLimits) {
        x = std::max(std::min(x, _MaxXAndY.x), _MinXAndY.x);
        y = std::max(std::min(y, _MaxXAndY.y), _MinXAndY.y);
    }
    transform().setPosition({x, y, cam.z});
}

namespace {
const engine::Registrar<CameraFollow> reg("CameraFollow", [](auto& t) {
    t.field("_DefaultResolution", &CameraFollow::_DefaultResolution)
        .field("_XSmooth", &CameraFollow::_XSmooth)
        .field("_YSmooth", &CameraFollow::_YSmooth)
        .field("_MaxXAndY", &CameraFollow::_MaxXAndY)
        .field("_MinXAndY", &CameraFollow::_MinXAndY)
        .field("_Target", &CameraFollow::_Target)
        .field("_XOffset", &CameraFollow::_XOffset)
        .field("_YOffset", &CameraFollow::_YOffset);
});
}

}  // namespace game
