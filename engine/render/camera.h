// Cameras: orthographic or perspective projection of the world onto the screen, and the
// conversions between world, viewport (0..1) and screen pixels (origin bottom left, y up).
// A camera looks along its transform's forward (+z); "depth" in conversions is the distance
// along that axis, so for a camera at z = -10 the z = 0 plane is at depth 10.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };
template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array names{"SolidColor", "Depth", "Nothing"};
};

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units; kept in perspective mode too
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;  // draw order among cameras: lower first
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = 0xffffffffu;  // bit i: objects on layer i are seen
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};  // viewport on the screen, normalised (not a scene field)

    // First enabled camera on an object tagged "MainCamera", else the first enabled camera, else null.
    static Camera* main();
    // Every camera alive, enabled or not, in creation order (raw pointers: valid for this call only).
    static const std::vector<Camera*>& all();
    // Enabled cameras of active objects in the world, in creation order, into `out` (cleared first).
    static void enabledCameras(std::vector<Camera*>& out);
    // Enabled, on an active object in the world and not being destroyed.
    bool usable() const;

    float aspect() const;  // pixel width / pixel height of the viewport, read fresh
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().w; }
    float pixelHeight() const { return pixelRect().h; }
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    // z of the results (and of the inputs to the inverse forms) is the depth along the view axis.
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // Ray from the near plane through a screen point; direction is unit length.
    Ray screenPointToRay(Vec2 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;

    // True when a world rectangle lying in the plane z intersects this camera's view volume.
    bool sees(const Rect& bounds, float z) const;

  private:
    // The camera's world pose, refreshed only when its transform (or an ancestor) has moved:
    // visibility asks every renderer against it each frame.
    struct Pose {
        Quat inverseRotation;
        Vec3 position;
        bool unrotated;  // looks straight down +z, as 2D scenes' cameras do
    };
    const Pose& pose() const;
    mutable Pose pose_{};
    mutable uint64_t poseVersion_ = UINT64_MAX;

    float tanHalfFov() const;  // tan(fieldOfView / 2), recomputed only when the angle changes
    mutable float tanFovAngle_ = -1, tanHalfFov_ = 0;
    float pixelsPerUnitAt(float depth, const Rect& pixels) const;
    Vec3 localToScreen(Vec3 local, const Rect& pixels) const;
};

}  // namespace engine
