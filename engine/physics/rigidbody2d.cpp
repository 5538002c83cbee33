/*
 * Gives a rigid body one set of accessors that work with or without a live Box2D body. While
 * `body_` is set, reads and commands go to it, with degrees converted to radians on the way.
 * Without it, velocities, force and torque wait in members, and poses are read from and written to
 * the transform. Move targets and the custom centre of mass are only recorded here. Awake
 * registers the body with the physics system, and the destructor has the system forget it.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_codecs.h"
#include "engine/physics/physics_math.h"
#include "engine/physics/physics_system.h"

namespace engine {

using phys::fromB2;
using phys::toB2;

template <>
Rigidbody2D* GameObject::addComponent<Rigidbody2D>() {
    // A body that is being destroyed or was ignored as a duplicate does not count, so it cannot
    // block a working replacement.
    for (auto& c : components_)
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            rb && !rb->isPendingDestroy() && !rb->ignoredDuplicate())
            return rb;
    return static_cast<Rigidbody2D*>(addComponent(makeComponent<Rigidbody2D>()));
}

Rigidbody2D::~Rigidbody2D() {
    if (system_) system_->forget(*this);
}

void Rigidbody2D::Awake() {
    for (auto& c : gameObject().components())
        if (auto* other = dynamic_cast<Rigidbody2D*>(c.get());
            other && other != this && !other->duplicate_ && !other->isPendingDestroy()) {
            Log::error("Rigidbody2D on '" + name() + "': the object already has a body; this one is ignored");
            duplicate_ = true;
            // Returning before add() keeps the duplicate unregistered, which is what makes it
            // inert.
            return;
        }
    if (PhysicsSystem* s = PhysicsSystem::find()) s->add(*this);
}

// ---- state ----

Vec2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
    // Bad input drops the whole command and keeps the old velocity; a NaN handed to Box2D would
    // spread to other bodies through contacts.
    if (!phys::finite(v)) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float deg) {
    if (!std::isfinite(deg)) return;
    angularVelocity_ = deg;
    if (body_) body_->SetAngularVelocity(deg * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::setPosition(Vec2 p) {
    if (!phys::finite(p)) return;
    if (body_) {
        body_->SetTransform(toB2(p), body_->GetAngle());
        // SetTransform does not wake a sleeping body, so without this a teleported sleeper could
        // hang where it was put.
        body_->SetAwake(true);
    } else {
        Vec3 cur = transform().position();
        // The body knows only x and y, so the object's z is carried over.
        transform().setPosition({p.x, p.y, cur.z});
    }
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : phys::angle2D(transform())) * kRad2Deg;
}

void Rigidbody2D::setRotation(float deg) {
    if (!std::isfinite(deg)) return;
    if (body_) {
        body_->SetTransform(body_->GetPosition(), deg * kDeg2Rad);
        body_->SetAwake(true);
    } else {
        // Turns by the difference about the world z axis, which keeps any tilt about other axes:
        // going from 30 to 90 degrees applies 60.
        float d = deg - phys::angle2D(transform()) * kRad2Deg;
        transform().setRotation(Quat::angleAxis(d, {0, 0, 1}) * transform().rotation());
    }
}

void Rigidbody2D::MovePosition(Vec2 target) {
    // Only the latest target is kept, and a bad one leaves the earlier target standing.
    if (phys::finite(target)) moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float deg) {
    if (std::isfinite(deg)) moveRotation_ = deg;
}

// ---- forces ----

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!phys::finite(force)) return;
    if (body_) {
        // A force acts over the next step while an impulse changes the velocity at once; `true`
        // wakes the body.
        if (mode == ForceMode2D::Force)
            body_->ApplyForceToCenter(toB2(force), true);
        else
            body_->ApplyLinearImpulseToCenter(toB2(force), true);
        return;
    }
    // Without a body a force waits, but an impulse becomes velocity now: impulse 6 at mass 2 adds
    // 3. With automatic mass, 1 stands in for the mass, and the floor prevents a division by zero.
    if (mode == ForceMode2D::Force)
        pendingForce_ += force;
    else
        velocity_ += force / std::max(useAutoMass ? 1.0f : mass, 1e-4f);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
    // Rotates the force into world space: at 90 degrees, local (1, 0) becomes (0, 1).
    float a = rotation() * kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    AddForce({c * localForce.x - s * localForce.y, s * localForce.x + c * localForce.y}, mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!phys::finite(force) || !phys::finite(worldPoint)) return;
    if (body_) {
        if (mode == ForceMode2D::Force)
            body_->ApplyForce(toB2(force), toB2(worldPoint), true);
        else
            body_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
        return;
    }
    AddForce(force, mode);
    // Torque is the cross product of lever arm and force: arm (2, 0) with force (0, 3) gives 6.
    float torque = Vec2::cross(worldPoint - worldCenterOfMass(), force);
    if (mode == ForceMode2D::Force) pendingTorque_ += torque;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) return;
    if (body_) {
        if (mode == ForceMode2D::Force)
            body_->ApplyTorque(torque, true);
        else
            body_->ApplyAngularImpulse(torque, true);
        return;
    }
    if (mode == ForceMode2D::Force) pendingTorque_ += torque;
}

// ---- mass ----

float Rigidbody2D::massInUse() const {
    // Box2D reports mass 0 for static and kinematic bodies, so those fall back to the field.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass;
}

float Rigidbody2D::inertia() const {
    // GetInertia is about the body origin, so the parallel axis term is taken off: 5 with mass 2
    // and a centre 1 unit away gives 3.
    return body_ ? body_->GetInertia() - body_->GetMass() * body_->GetLocalCenter().LengthSquared() : 0;
}

Vec2 Rigidbody2D::centerOfMass() const {
    if (customCenter_) return *customCenter_;
    if (body_ && body_->GetType() == b2_dynamicBody) return fromB2(body_->GetLocalCenter());
    return {};
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
    if (!phys::finite(local)) return;
    customCenter_ = local;
    // The live body is not touched here; the flag marks its mass data as out of date.
    massDirty_ = true;
}

void Rigidbody2D::resetCenterOfMass() {
    customCenter_.reset();
    massDirty_ = true;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    // This is the centre Box2D uses now, so it can lag behind centerOfMass() after a change.
    if (body_) return fromB2(body_->GetWorldCenter());
    return transform().transformPoint(Vec3(customCenter_.value_or(Vec2{}))).xy();
}

// ---- contacts ----

int Rigidbody2D::contactCount() const {
    if (!body_) return 0;
    int n = 0;
    // The list also holds pairs whose bounding boxes merely overlap, hence the IsTouching test.
    // Contacts are per fixture pair, so a collider made of several pieces can count more than
    // once.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && !e->contact->GetFixtureA()->IsSensor() &&
            !e->contact->GetFixtureB()->IsSensor())
            ++n;
    return n;
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
    if (!body_) return false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching()) continue;
        // This body's fixture can be either A or B of a contact, so the sides are sorted out
        // first.
        const b2Fixture* mine = e->contact->GetFixtureA()->GetBody() == body_ ? e->contact->GetFixtureA()
                                                                              : e->contact->GetFixtureB();
        const b2Fixture* theirs =
            mine == e->contact->GetFixtureA() ? e->contact->GetFixtureB() : e->contact->GetFixtureA();
        if (PhysicsSystem::colliderOf(theirs) == &other && PhysicsSystem::colliderOf(mine)) return true;
    }
    return false;
}

bool Rigidbody2D::IsTouchingLayers(uint32_t mask) const {
    if (!body_) return false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        if (!e->contact->IsTouching()) continue;
        // Picks the fixture that belongs to the body at the far end of the edge.
        const Collider2D* c = PhysicsSystem::colliderOf(e->other == e->contact->GetFixtureA()->GetBody()
                                                            ? e->contact->GetFixtureA()
                                                            : e->contact->GetFixtureB());
        // Layer 3 passes with mask 8, since 8 >> 3 leaves bit 0 set.
        if (c && ((mask >> c->gameObject().layer()) & 1u)) return true;
    }
    return false;
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

namespace {
// Only the editor fields are registered; velocities, move targets and the custom centre are
// run-time state.
const Registrar<Rigidbody2D> reg("Rigidbody2D", [](auto& t) {
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("simulated", &Rigidbody2D::simulated)
        .field("mass", &Rigidbody2D::mass)
        .field("useAutoMass", &Rigidbody2D::useAutoMass)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("drag", &Rigidbody2D::drag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("constraints", &Rigidbody2D::constraints)
        .field("bullet", &Rigidbody2D::bullet)
        .field("material", &Rigidbody2D::material);
});
}  // namespace

}  // namespace engine
