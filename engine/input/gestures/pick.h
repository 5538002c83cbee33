// Picking the scene object under a screen point: a ray from a camera (the main camera unless one
// is given) tested against 3D pick volumes, 2D colliders, or both. Hits are filtered by a layer
// mask and an include-triggers flag (disabled colliders and inactive objects never count) and
// ranked: solids before triggers, then the volume kind asked for first (3D by default), then
// frontmost first (3D by distance along the ray; 2D by the sorting layer and order of the
// object's renderer, then nearest the camera, then the one drawn last). Objects that exist only
// for the interface toolkit are never picked here (see setPickExclusion).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Camera;

enum class PickVolumes { Both, Both2DFirst, Only3D, Only2D };
template <>
struct EnumNames<PickVolumes> {
    static constexpr std::array names{"Both", "Both2DFirst", "Only3D", "Only2D"};
};

struct PickSettings {
    PickVolumes volumes = PickVolumes::Both;     // 3D pick volumes first, then 2D colliders
    uint32_t layerMask = kDefaultRaycastLayers;  // every layer but "Ignore Raycast"
    bool includeTriggers = true;
};

struct PickHit {
    Handle<GameObject> object;
    Vec3 point{};  // where the ray meets the volume, or the collider's plane
    bool volume3D = false;
    bool trigger = false;
    GameObject* get() const { return object.get(); }
    explicit operator bool() const { return get() != nullptr; }
};

// Every hit under `screen` (pixels, y up), best first. Nothing without a camera.
std::vector<PickHit> pickAll(Vec2 screen, const PickSettings& settings, const Camera* camera = nullptr);
// The best hit, or an empty one.
PickHit pick(Vec2 screen, const PickSettings& settings, const Camera* camera = nullptr);

// Objects scene picks must not see (the interface toolkit registers "is under a UI root").
using PickExclusion = std::function<bool(const GameObject&)>;
void setPickExclusion(PickExclusion fn);
bool excludedFromPicks(const GameObject& obj);

}  // namespace engine
