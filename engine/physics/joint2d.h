// Base of the 2D joints. A joint sits on an object with a Rigidbody2D (added if missing) and ties
// it to `connectedBody`, or to the world when that is left empty. If the connected body was set and
// is gone, the joint stays out of the world (it does not pin to the world).
// Anchors are local points of each object (scaled with it). With autoConfigureConnectedAnchor the
// connected anchor is placed under `anchor` when the joint is first built; it is then kept, so
// disabling and enabling re-creates the joint with the same anchors and reference angle.
// After every step a joint whose reaction exceeds breakForce or breakTorque is destroyed (the
// object gets the "OnJointBreak2D" message).
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_math.h"
#include "engine/physics/physics_types.h"

class b2Joint;
class b2World;
class b2Body;

namespace engine {

class Rigidbody2D;
class PhysicsSystem;

class Joint2D : public Component {
  public:
    ~Joint2D() override;

    // ---- editor fields ----
    Handle<Rigidbody2D> connectedBody;
    bool enableCollision = false;  // between the two joined bodies
    Vec2 anchor{};
    Vec2 connectedAnchor{};
    bool autoConfigureConnectedAnchor = true;
    float breakForce = kUnbreakable;   // N
    float breakTorque = kUnbreakable;  // N*m

    Rigidbody2D* attachedRigidbody() const;
    bool inWorld() const { return joint_ != nullptr; }
    b2Joint* box2dJoint() const { return joint_; }
    // Reaction of the last step.
    Vec2 reactionForce() const;
    float reactionTorque() const;

    void Awake() override;

  protected:
    struct Build {
        b2Body* a = nullptr;  // this joint's body
        b2Body* b = nullptr;  // the connected body, or the world's static body
        b2Vec2 localAnchorA{0, 0}, localAnchorB{0, 0};
        float referenceAngle = 0;  // radians, b minus a when first built
        bool collide = false;
    };
    // Called once per connected target, before the first build: derive automatic settings.
    virtual void configure(const Build& build) {}
    virtual b2Joint* create(b2World& world, const Build& build) = 0;
    // Applies the run-time settings (motor, limits, springs) to the live joint; called every sync.
    virtual void apply(b2Joint& joint) {}
    // Settings that need the joint re-created when they change.
    virtual void structuralKey(std::vector<float>& out) const {}

  private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    uint64_t seq_ = 0;
    b2Joint* joint_ = nullptr;
    Rigidbody2D* ownBody_ = nullptr;  // the body on the joint's object, as of ownBodiesGen_
    uint64_t ownBodiesGen_ = 0;
    b2Body* builtA_ = nullptr;
    b2Body* builtB_ = nullptr;
    std::vector<float> builtKey_;
    bool broken_ = false;
    bool configured_ = false;
    uint64_t configuredFor_ = 0;  // seq of the connected body (0: the world)
    float referenceAngle_ = 0;
};

}  // namespace engine
