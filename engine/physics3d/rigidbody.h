// A minimal 3D rigid-body world for the few scripts that need one (a torque-driven car). It is
// deliberately small:
// - Rigidbody: mass, linear and angular velocity, gravity, drag, a centre of mass, forces and
//   torques, rotation freezing. Inertia is one number per body (a sphere or box estimate).
// - Shapes: the engine's 3D volumes (SphereCollider, BoxCollider) on a body's own object; volumes
//   without a body are static.
// - HingeJoint on a body's object: the body (a wheel) is carried by the connected body at its
//   starting offset and only spins about `axis` (local to the connected body); its contacts push
//   the connected body, and its spin drives it through friction.
// - Contacts only between moving and static colliders (no moving pairs), with friction; each
//   touching collider pair reports OnCollisionStay to the CollisionListener3D components of the
//   moving body's object once per step.
// The transform is the body's pose: scripts may move it at any time, the step reads it first.
// Units: world units, seconds; angular velocity in radians per second. Poses assume scale 1.
#pragma once
#include "engine/core/game_object.h"

namespace engine {

class Collider;

class Rigidbody : public Component {
  public:
    static constexpr float kGravity = -9.81f;

    // ---- editor fields ----
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform
    bool freezeRotation = false;
    float friction = 0.6f;  // of its contacts

    // ---- state ----
    Vec3 velocity{};
    Vec3 angularVelocity{};  // rad/s, world axes

    void AddForce(Vec3 f) { force_ += f; }
    void AddTorque(Vec3 t) { torque_ += t; }
    void setCenterOfMass(Vec3 local) { centerOfMass_ = local; }
    Vec3 centerOfMass() const { return centerOfMass_; }
    Vec3 worldCenterOfMass() const;
    float inertia() const;  // about the centre of mass, from the colliders on the object

    void Awake() override;

  private:
    friend class Physics3DSystem;
    Vec3 force_{}, torque_{};
    Vec3 centerOfMass_{};
};

// What the contacts of a step report to components on the moving body's object.
struct Collision3D {
    Handle<GameObject> other;   // the static collider's object
    Handle<Collider> collider;  // that volume
    Vec3 point{}, normal{};     // deepest point, normal towards the moving body
    GameObject* gameObject() const { return other.get(); }
};

class CollisionListener3D {
  public:
    virtual ~CollisionListener3D() = default;
    virtual void OnCollisionStay(const Collision3D& c) = 0;
};

}  // namespace engine
