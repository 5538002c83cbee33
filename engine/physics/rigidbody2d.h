// A 2D rigid body. Colliders on its object, and on children without a body of their own, become
// its fixtures. Editor fields are plain members read at each physics sync (before every step and
// every query); state and commands are methods that act on the live body at once.
// Units: world units, seconds, degrees and degrees per second.
#pragma once
#include <limits>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/physics_types.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    // ---- editor fields ----
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;     // false takes the body and its fixtures out of the world
    float mass = 1;            // used unless useAutoMass; the game's forces are tuned to 1
    bool useAutoMass = false;  // mass = sum of collider density * area
    float gravityScale = 1;
    float drag = 0;  // linear damping, 1/s
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    bool bullet = false;                        // continuous collision against other moving bodies
    std::optional<PhysicsMaterial2D> material;  // for colliders that have none of their own

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void setKinematic(bool k) { bodyType = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    bool freezeRotation() const { return hasFlag(constraints, RigidbodyConstraints2D::FreezeRotation); }
    // Sets or clears only the rotation bit of `constraints`.
    void setFreezeRotation(bool frozen) {
        const auto bit = static_cast<uint32_t>(RigidbodyConstraints2D::FreezeRotation);
        const auto c = static_cast<uint32_t>(constraints);
        constraints = static_cast<RigidbodyConstraints2D>(frozen ? (c | bit) : (c & ~bit));
    }

    // ---- state ----
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // deg/s, counter-clockwise positive
    void setAngularVelocity(float degPerSecond);
    Vec2 position() const;     // world position of the body origin
    void setPosition(Vec2 p);  // teleport; the transform follows after the next step
    float rotation() const;    // degrees
    void setRotation(float deg);
    // Kinematic-style moves: the body travels there during the next step, pushing what it meets.
    void MovePosition(Vec2 target);
    void MoveRotation(float deg);

    // ---- forces: accumulated until the next fixed step, which divides them by the mass then ----
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // N*m, counter-clockwise

    // ---- mass data ----
    float massInUse() const;           // `mass`, or the automatic mass
    float inertia() const;             // about the centre of mass
    Vec2 centerOfMass() const;         // local point
    void setCenterOfMass(Vec2 local);  // keeps mass and inertia
    void resetCenterOfMass();          // back to the colliders' centroid
    Vec2 worldCenterOfMass() const;

    // ---- contacts ----
    int contactCount() const;                        // touching solid contacts
    bool IsTouching(const Collider2D& other) const;  // triggers included
    bool IsTouchingLayers(uint32_t layerMask = kAllLayers) const;
    bool IsSleeping() const;
    void WakeUp();

    // Whether the body is in the world right now (false while inactive or not simulated).
    bool inWorld() const { return body_ != nullptr; }
    b2Body* box2dBody() const { return body_; }
    // A second body added to one object from a scene file: it stays inert (an error is logged).
    bool ignoredDuplicate() const { return duplicate_; }

    void Awake() override;

  private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    uint64_t seq_ = 0;
    bool duplicate_ = false;  // a second body on one object: inert
    bool seenPendingDestroy_ = false;

    // State kept while there is no Box2D body (and restored into a new one).
    Vec2 velocity_{};
    float angularVelocity_ = 0;  // deg/s
    Vec2 pendingForce_{};
    float pendingTorque_ = 0;
    std::optional<Vec2> moveTarget_;
    std::optional<float> moveRotation_;  // degrees
    std::optional<Vec2> customCenter_;

    // Sync bookkeeping.
    uint64_t syncedVersion_ = ~0ull;
    Vec2 syncedPos_{};
    float syncedAngle_ = 0;  // radians, as the transform showed it after the last sync
    float frameAngle_ = 0;   // the transform's angle now (for collider frames)
    // cos and sin of -frameAngle_, made once per angle for the frames of the body's colliders.
    float unturnAngle_ = std::numeric_limits<float>::quiet_NaN();
    float unturnCos_ = 1, unturnSin_ = 0;
    uint64_t angleVersion_ = ~0ull;  // the transform version angleAtVersion_ was read at
    float angleAtVersion_ = 0;
    Vec2 bodyPosAtSync_{};  // the body's own pose then
    float bodyAngleAtSync_ = 0;
    struct Applied {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1, drag = 0, angularDrag = 0;
        bool bullet = false, fixedRotation = false;
        float mass = -1;
        bool autoMass = false;
        std::optional<Vec2> center;
    } applied_;
    bool massDirty_ = true;
    Vec2 preStepPos_{};
    float preStepAngle_ = 0;
    Vec2 savedVelocity_{};
    float savedAngular_ = 0;
    bool moving_ = false;
};

// One body per object: adding a second returns the existing one.
template <>
Rigidbody2D* GameObject::addComponent<Rigidbody2D>();

}  // namespace engine
