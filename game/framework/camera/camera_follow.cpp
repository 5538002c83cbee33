/*
 * Eases an object's x and y towards a target in LateUpdate, adds the offsets and then applies the
 * limits. Awake settles those limits beforehand: it decides from the configured values whether
 * they count at all, then moves the left and right ones by the extra half-width the screen shows.
 */
#include "game/framework/camera/camera_follow.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/render/camera.h"

namespace game {

// Four zero limits mean no limits. The margin m is the difference in visible half-width: aspect
// 16:9 against 4:3 with orthographicSize 5 gives 0.444 * 5 = 2.22, so MaxXAndY.x drops and
// MinXAndY.x rises by 2.22. A narrower screen makes m negative and widens the range. The fields
// are changed in place, so a second run would apply the margin twice.
void CameraFollow::Awake() {
    UseLimits = !(MaxXAndY.x == 0 && MaxXAndY.y == 0) || !(MinXAndY.x == 0 && MinXAndY.y == 0);
    if (!UseLimits) return;
    auto* cam = getComponent<engine::Camera>();
    if (!cam) {
        engine::Log::error("CameraFollow on '" + gameObject().name() + "': no camera; limits kept as set");
        return;
    }
    const float m = (cam->aspect() - DefaultResolution.x / DefaultResolution.y) * cam->orthographicSize;
    MaxXAndY.x -= m;
    MinXAndY.x += m;
}

void CameraFollow::LateUpdate() {
    if (!Target) return;
    const engine::Vec3 cam = transform().position();
    const engine::Vec3 target = Target->transform().position();
    const float t = static_cast<float>(engine::Time::time());
    // The factor reaches 1 after 1 / XSmooth seconds, so XSmooth 2 gives 0.5 s. The offset is
    // added after the easing, and the limits after the offset, so an offset cannot push the camera
    // past them.
    float x = engine::lerp(cam.x, target.x, std::clamp(t * XSmooth, 0.0f, 1.0f)) + XOffset;
    float y = engine::lerp(cam.y, target.y, std::clamp(t * YSmooth, 0.0f, 1.0f)) + YOffset;
    if (UseLimits) {
        // The lower limit is applied last and wins if the two have crossed.
        x = std::max(std::min(x, MaxXAndY.x), MinXAndY.x);
        y = std::max(std::min(y, MaxXAndY.y), MinXAndY.y);
    }
    transform().setPosition({x, y, cam.z});
}

namespace {
// UseLimits is left out because Awake derives it from the limits.
const engine::Registrar<CameraFollow> reg("CameraFollow", [](auto& t) {
    t.field("_DefaultResolution", &CameraFollow::DefaultResolution)
        .field("_XSmooth", &CameraFollow::XSmooth)
        .field("_YSmooth", &CameraFollow::YSmooth)
        .field("_MaxXAndY", &CameraFollow::MaxXAndY)
        .field("_MinXAndY", &CameraFollow::MinXAndY)
        .field("_Target", &CameraFollow::Target)
        .field("_XOffset", &CameraFollow::XOffset)
        .field("_YOffset", &CameraFollow::YOffset);
});
}

}  // namespace game
