// World-level 2D physics: gravity, queries, ignore pairs, layer collisions. Queries see the world
// synced with the transforms and components of this moment (during callback dispatch: as of the
// step). Results are ordered; raw pointers are valid for the current call only (store handles).
// Without an installed PhysicsSystem every query finds nothing.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast length
    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    GameObject* gameObject() const;
};

namespace Physics2D {

constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;

Vec2 gravity();
void setGravity(Vec2 g);

// The nearest hit along the ray (a ray starting inside a collider hits it at distance 0).
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY,
                     uint32_t layerMask = kDefaultRaycastLayers, bool includeTriggers = true);
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                     uint32_t layerMask = kDefaultRaycastLayers, bool includeTriggers = true);

Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers, bool includeTriggers = true);
std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers,
                                         bool includeTriggers = true);
Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                          bool includeTriggers = true);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                          uint32_t layerMask = kDefaultRaycastLayers,
                                          bool includeTriggers = true);
Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask = kDefaultRaycastLayers,
                       bool includeTriggers = true);
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                       uint32_t layerMask = kDefaultRaycastLayers,
                                       bool includeTriggers = true);

// Pairs of colliders that pass through each other (while both exist).
void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
// Changes the project's collision matrix and re-filters every contact.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// Local bounds of an object's sprite, for boxes added at run time (installed by the renderer).
using SpriteBoundsFn = std::function<std::optional<Rect>(const GameObject&)>;
void setSpriteBoundsProvider(SpriteBoundsFn fn);
std::optional<Rect> spriteBounds(const GameObject& obj);

}  // namespace Physics2D

}  // namespace engine
