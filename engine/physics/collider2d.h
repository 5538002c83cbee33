// Base of the 2D colliders. A collider is built as fixtures of the nearest Rigidbody2D on its own
// object or above it; with no body above, it joins the world's one shared static body. Editor
// fields are plain members, applied at the next physics sync (before each step and each query).
// Disabling, deactivating or destroying a collider takes its fixtures out (touching pairs exit).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/shape_desc.h"

class b2Fixture;
class b2Body;

namespace engine {

class Rigidbody2D;
class PhysicsSystem;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // ---- editor fields ----
    Vec2 offset{};  // in the object's local space
    bool isTrigger = false;
    float density = 1;                          // only for a body with useAutoMass
    std::optional<PhysicsMaterial2D> material;  // none: the body's material, else the default

    // The body this collider belongs to (null: it is on the shared static body); before it is built,
    // the body it will join.
    Rigidbody2D* attachedRigidbody() const;
    bool inWorld() const { return !fixtures_.empty(); }
    size_t shapeCount() const { return fixtures_.size(); }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // World bounding box of the built shapes (empty rect when not in the world).
    Rect bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    bool IsTouching(const Collider2D& other) const;  // triggers included
    bool IsTouchingLayers(uint32_t layerMask = kAllLayers) const;
    // The material in force: own, else the attached body's, else the default.
    PhysicsMaterial2D effectiveMaterial() const;
    // Registration order in the physics world (0 before Awake): the order of query results.
    uint64_t sequence() const { return seq_; }

    void Awake() override;

    // ---- for the concrete shapes ----
    // Appends the shapes in the frame `toBody` maps local points into. Degenerate input is skipped;
    // the reason goes to `error`.
    virtual void buildShapes(const phys::Affine2& toBody, std::vector<phys::ShapeDesc>& out,
                             std::string& error) const = 0;
    // Appends the shape parameters: a change rebuilds the fixtures.
    virtual void shapeKey(std::vector<float>& out) const = 0;

  private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    uint64_t seq_ = 0;
    std::vector<b2Fixture*> fixtures_;
    b2Body* builtBody_ = nullptr;
    bool built_ = false;  // fixtures made for the current key (possibly none, after an error)
    phys::Affine2 builtFrame_;
    // The transform version and body angle the frame was last checked at: while both hold, the
    // frame has not moved and is not computed again.
    uint64_t checkedVersion_ = 0;
    float checkedBodyAngle_ = 0;
    // The nearest body, valid while the transform version and the world's body set are unchanged.
    Rigidbody2D* nearestBody_ = nullptr;
    uint64_t nearestVersion_ = 0;
    uint64_t nearestBodiesGen_ = 0;
    std::vector<float> builtKey_;
    bool builtTrigger_ = false;
    int builtLayer_ = 0;
    PhysicsMaterial2D builtMaterial_;
    float builtDensity_ = 1;
    std::string lastError_;
};

}  // namespace engine
