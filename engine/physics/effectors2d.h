// Effectors act, in every fixed step before Box2D runs, on the bodies touching the colliders of
// their own object (as found after the previous step). Each body is counted once per effector,
// however many of its colliders touch. ConstantForce2D pushes its own body every step.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Rigidbody2D;
class Collider2D;

// One touching pair as an effector sees it.
struct EffectorContact {
    Rigidbody2D* body = nullptr;     // the other side's dynamic body
    Collider2D* collider = nullptr;  // the other side's collider
    Collider2D* own = nullptr;       // the effector's collider
    Vec2 normal;                     // from the effector's collider towards the other
    bool trigger = false;
};

class Effector2D : public Component {
  public:
    ~Effector2D() override;
    void Awake() override;
    // Contacts of this step, ordered, at most one per body.
    virtual void applyEffect(const std::vector<EffectorContact>& contacts, float dt) = 0;

  private:
    friend class PhysicsSystem;
    uint64_t seq_ = 0;
    bool registered_ = false;
};

// A conveyor: drives touching bodies along the surface (the tangent that runs to the right when
// the surface faces up) towards `speed`. Friction and bounce with the surface are off unless asked.
class SurfaceEffector2D : public Effector2D {
  public:
    float speed = 0;
    float speedVariation = 0;
    float forceScale = 0.1f;  // share of the missing speed made up each step (1: at once)
    bool useFriction = false;
    bool useBounce = false;

    void applyEffect(const std::vector<EffectorContact>& contacts, float dt) override;
};

enum class EffectorForceTarget2D { Rigidbody, Collider };
template <>
struct EnumNames<EffectorForceTarget2D> {
    static constexpr std::array names{"Rigidbody", "Collider"};
};

// A zone that pushes every overlapping body with a force of `forceMagnitude` at `forceAngle`
// (relative to the object's rotation unless useGlobalAngle), plus optional drag.
class AreaEffector2D : public Effector2D {
  public:
    bool useGlobalAngle = false;
    float forceAngle = 0;  // degrees
    float forceMagnitude = 0;
    float forceVariation = 0;
    float drag = 0;
    float angularDrag = 0;
    EffectorForceTarget2D forceTarget = EffectorForceTarget2D::Rigidbody;

    void applyEffect(const std::vector<EffectorContact>& contacts, float dt) override;
};

// A fluid below the world height `transform.position.y + surfaceLevel`: each overlapping body is
// lifted by density * submerged area * gravity at the submerged centroid, and slowed in proportion
// to its submerged share.
class BuoyancyEffector2D : public Effector2D {
  public:
    float surfaceLevel = 0;
    float density = 2;
    float linearDrag = 1;
    float angularDrag = 1;
    float flowAngle = 0;  // degrees, world
    float flowMagnitude = 0;
    float flowVariation = 0;

    float surfaceY() const;
    void applyEffect(const std::vector<EffectorContact>& contacts, float dt) override;
};

// A force (world), a relative force (the body's frame) and a torque applied every fixed step.
class ConstantForce2D : public Component {
  public:
    Vec2 force{};
    Vec2 relativeForce{};
    float torque = 0;

    void FixedUpdate() override;
};

}  // namespace engine
