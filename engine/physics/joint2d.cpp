/*
 * Registers joints with the physics system and reads back their load; Awake adds the body before
 * registering.
 */
#include "engine/physics/joint2d.h"

#include <box2d/box2d.h>

#include "engine/core/time.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Joint2D::~Joint2D() {
    if (system_) system_->forget(*this);
}

void Joint2D::Awake() {
    gameObject().addComponent<Rigidbody2D>();  // the existing body, or a new one
    if (PhysicsSystem* s = PhysicsSystem::find()) s->add(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return getComponent<Rigidbody2D>(); }

// Box2D wants the inverse time step: 0.02 s gives 50. Without a live joint or a positive step the
// result is zero.
Vec2 Joint2D::reactionForce() const {
    float dt = Time::fixedDeltaTime();
    return joint_ && dt > 0 ? phys::fromB2(joint_->GetReactionForce(1.0f / dt)) : Vec2{};
}

float Joint2D::reactionTorque() const {
    float dt = Time::fixedDeltaTime();
    return joint_ && dt > 0 ? joint_->GetReactionTorque(1.0f / dt) : 0.0f;
}

}  // namespace engine
