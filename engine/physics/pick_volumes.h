// 3D pick volumes: boxes and spheres that a few tap targets use, tested analytically against a
// ray (no 3D simulation). A mesh collider is data only and is never hit.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider : public Component {
  public:
    bool isTrigger = false;
    // Distance along the (unit) ray to where it enters the volume, if it does in front of the origin.
    virtual bool raycast(const Ray& worldRay, float maxDistance, float& distance, Vec3& normal) const = 0;
};

class BoxCollider : public Collider {
  public:
    Vec3 center{};
    Vec3 size{1, 1, 1};
    bool raycast(const Ray& worldRay, float maxDistance, float& distance, Vec3& normal) const override;
};

class SphereCollider : public Collider {
  public:
    Vec3 center{};
    float radius = 0.5f;  // grows with the largest scale axis
    bool raycast(const Ray& worldRay, float maxDistance, float& distance, Vec3& normal) const override;
};

class MeshCollider : public Collider {
  public:
    bool convex = false;
    bool raycast(const Ray&, float, float&, Vec3&) const override { return false; }
};

struct RaycastHit {
    Handle<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    GameObject* gameObject() const;
};

namespace Physics {
// The nearest enabled volume on an active object hit in front of the ray's origin within
// maxDistance; a ray that starts inside a volume does not hit it.
bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask = kDefaultRaycastLayers);
// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                   uint32_t layerMask = kDefaultRaycastLayers);
}  // namespace Physics

}  // namespace engine
