// PhysicsSystem: bodies in and out of the world, transform teleports, mass, and the work just
// before and after the Box2D step (kinematic moves, frozen axes, pose write-back).
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using phys::angle2D;
using phys::fromB2;
using phys::toB2;

namespace {

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// A transform value that changed by more than rounding (a world pose read back through a parent
// can differ from the value written by a few ulps).
bool differs(float a, float b) { return std::fabs(a - b) > 1e-6f * std::max(1.0f, std::fabs(b)); }

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

void PhysicsSystem::syncBodies() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        const bool pending = rb.isPendingDestroy();
        if (pending != rb.seenPendingDestroy_) {  // colliders below look for another body
            rb.seenPendingDestroy_ = pending;
            ++bodiesGen_;
        }
        bool want = !rb.duplicate_ && rb.simulated && rb.gameObject().activeInHierarchy() && !pending;
        if (!want) {
            if (rb.body_) destroyBody(rb);
            continue;
        }
        if (!rb.body_)
            createBody(rb);
        else
            teleportIfMoved(rb);
        applyBodySettings(rb);
    }
}

void PhysicsSystem::createBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    def.position = toB2(t.position().xy());
    def.angle = angle2D(t);
    if (rb.bodyType != RigidbodyType2D::Static) {
        def.linearVelocity = toB2(rb.velocity_);
        def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    }
    def.linearDamping = rb.drag;
    def.angularDamping = rb.angularDrag;
    def.gravityScale = rb.gravityScale;
    def.bullet = rb.bullet;
    def.fixedRotation = rb.freezeRotation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    auto& ap = rb.applied_;
    ap.type = rb.bodyType;
    ap.gravityScale = rb.gravityScale;
    ap.drag = rb.drag;
    ap.angularDrag = rb.angularDrag;
    ap.bullet = rb.bullet;
    ap.fixedRotation = rb.freezeRotation();
    rb.massDirty_ = true;
    if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0)
        rb.body_->ApplyForceToCenter(toB2(rb.pendingForce_), true);
    if (rb.pendingTorque_ != 0) rb.body_->ApplyTorque(rb.pendingTorque_, true);
    rb.pendingForce_ = {};
    rb.pendingTorque_ = 0;
    recordSynced(rb);
}

void PhysicsSystem::destroyBody(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    // Kept for a later re-creation (reactivation keeps the velocity).
    rb.velocity_ = fromB2(body->GetLinearVelocity());
    rb.angularVelocity_ = body->GetAngularVelocity() * kRad2Deg;
    for (Collider2D* c : colliders_)
        if (c->builtBody_ == body) {
            c->built_ = false;
            c->builtBody_ = nullptr;
        }
    world_->DestroyBody(body);  // joints and fixtures go too (the destruction listener clears them)
    rb.body_ = nullptr;
    rb.moving_ = false;
}

float PhysicsSystem::transformAngle(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    if (rb.angleVersion_ != t.version()) {
        rb.angleVersion_ = t.version();
        rb.angleAtVersion_ = angle2D(t);
    }
    return rb.angleAtVersion_;
}

void PhysicsSystem::recordSynced(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    rb.syncedVersion_ = t.version();
    rb.syncedPos_ = t.position().xy();
    rb.syncedAngle_ = rb.frameAngle_ = transformAngle(rb);
    if (rb.body_) {
        rb.bodyPosAtSync_ = fromB2(rb.body_->GetPosition());
        rb.bodyAngleAtSync_ = rb.body_->GetAngle();
    }
}

void PhysicsSystem::teleportIfMoved(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    if (t.version() == rb.syncedVersion_) return;
    rb.syncedVersion_ = t.version();
    Vec2 tp = t.position().xy();
    float ta = transformAngle(rb);
    rb.frameAngle_ = ta;
    b2Vec2 bp = rb.body_->GetPosition();
    float ba = rb.body_->GetAngle();
    // Only the axes that were written move: the others keep what physics made of them. An axis
    // that moved by less than rounding keeps its old reference, so slow moves add up.
    bool mx = differs(tp.x, rb.syncedPos_.x);
    bool my = differs(tp.y, rb.syncedPos_.y);
    bool ma = std::fabs(phys::wrapPi(ta - rb.syncedAngle_)) > 1e-6f;
    if (!mx && !my && !ma) return;
    b2Vec2 np(mx ? tp.x : bp.x, my ? tp.y : bp.y);
    float na = ma ? ba + phys::wrapPi(ta - ba) : ba;
    rb.body_->SetTransform(np, na);  // velocities are kept
    rb.body_->SetAwake(true);
    if (mx) rb.syncedPos_.x = tp.x;
    if (my) rb.syncedPos_.y = tp.y;
    if (ma) rb.syncedAngle_ = ta;
    rb.bodyPosAtSync_ = fromB2(np);
    rb.bodyAngleAtSync_ = na;
}

void PhysicsSystem::applyBodySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    auto& ap = rb.applied_;
    if (ap.type != rb.bodyType) {
        b->SetType(toB2(rb.bodyType));
        ap.type = rb.bodyType;
        rb.massDirty_ = true;
    }
    if (ap.gravityScale != rb.gravityScale) b->SetGravityScale(ap.gravityScale = rb.gravityScale);
    if (ap.drag != rb.drag) b->SetLinearDamping(ap.drag = rb.drag);
    if (ap.angularDrag != rb.angularDrag) b->SetAngularDamping(ap.angularDrag = rb.angularDrag);
    if (ap.bullet != rb.bullet) b->SetBullet(ap.bullet = rb.bullet);
    bool fixedRotation = rb.freezeRotation();
    if (ap.fixedRotation != fixedRotation) {
        b->SetFixedRotation(ap.fixedRotation = fixedRotation);
        rb.massDirty_ = true;
    }
    if (ap.mass != rb.mass || ap.autoMass != rb.useAutoMass || ap.center != rb.customCenter_)
        rb.massDirty_ = true;
}

void PhysicsSystem::applyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    rb.massDirty_ = false;
    rb.applied_.mass = rb.mass;
    rb.applied_.autoMass = rb.useAutoMass;
    rb.applied_.center = rb.customCenter_;
    if (b->GetType() != b2_dynamicBody) return;  // Box2D gives other bodies no mass
    // The solid shapes at their densities (1 unless auto mass): area, centroid, inertia.
    float sumMass = 0, sumI = 0;
    b2Vec2 sumCenter(0, 0);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, rb.useAutoMass ? std::max(f->GetDensity(), 0.0f) : 1.0f);
        sumMass += md.mass;
        sumCenter += md.mass * md.center;
        sumI += md.I;
    }
    b2Vec2 center(0, 0);
    float centroidalI = 0;
    if (sumMass > 1e-9f) {
        center = (1.0f / sumMass) * sumCenter;
        centroidalI = sumI - sumMass * b2Dot(center, center);
    }
    float target = rb.useAutoMass ? sumMass : rb.mass;
    if (!std::isfinite(target) || target < 1e-4f) target = 1e-4f;
    if (sumMass > 1e-9f) centroidalI *= target / sumMass;
    if (!(centroidalI > 0)) centroidalI = target / 6.0f;  // a unit box when the shapes give none
    if (rb.customCenter_) center = toB2(*rb.customCenter_);
    b2MassData md;
    md.mass = target;
    md.center = center;
    md.I = centroidalI + target * b2Dot(center, center);
    b->SetMassData(&md);
}

void PhysicsSystem::markMassDirty(b2Body* body) {
    if (Rigidbody2D* rb = bodyOf(body)) rb->massDirty_ = true;
}

void PhysicsSystem::prepareStep(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        rb->preStepPos_ = fromB2(b->GetPosition());
        rb->preStepAngle_ = b->GetAngle();
        if ((rb->moveTarget_ || rb->moveRotation_) && b->GetType() != b2_staticBody) {
            rb->savedVelocity_ = fromB2(b->GetLinearVelocity());
            rb->savedAngular_ = b->GetAngularVelocity();
            if (rb->moveTarget_) b->SetLinearVelocity(toB2((*rb->moveTarget_ - rb->preStepPos_) / dt));
            if (rb->moveRotation_)
                b->SetAngularVelocity(phys::wrapPi(*rb->moveRotation_ * kDeg2Rad - rb->preStepAngle_) / dt);
            b->SetAwake(true);
            rb->moving_ = true;
        } else {
            rb->moveTarget_.reset();
            rb->moveRotation_.reset();
        }
        if (b->GetType() == b2_dynamicBody) {
            b2Vec2 v = b->GetLinearVelocity();
            if (hasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (hasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }
}

void PhysicsSystem::finishStep(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        bool place = false;
        if (rb->moving_) {
            if (rb->moveTarget_) p = toB2(*rb->moveTarget_);
            if (rb->moveRotation_)
                a = rb->preStepAngle_ + phys::wrapPi(*rb->moveRotation_ * kDeg2Rad - rb->preStepAngle_);
            b->SetLinearVelocity(toB2(rb->savedVelocity_));
            b->SetAngularVelocity(rb->savedAngular_);
            rb->moveTarget_.reset();
            rb->moveRotation_.reset();
            rb->moving_ = false;
            place = true;
        }
        if (b->GetType() == b2_dynamicBody) {
            bool fx = hasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
            bool fy = hasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
            if (fx || fy) {
                b2Vec2 v = b->GetLinearVelocity();
                if (fx) p.x = rb->preStepPos_.x, v.x = 0;
                if (fy) p.y = rb->preStepPos_.y, v.y = 0;
                b->SetLinearVelocity(v);
                place = true;
            }
        }
        if (place && (p != b->GetPosition() || a != b->GetAngle())) b->SetTransform(p, a);
    }

    // Poses back into the transforms, parents first: a parent's write moves its children's
    // transforms, and each child body then puts its own pose back. A kinematic child is carried:
    // it takes the pose its parent's write gave it, plus its own move of this step.
    refreshWriteOrder();
    for (auto& [depth, rb] : writeOrder_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        Transform& t = rb->transform();
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        const bool parentMoved = t.version() != rb->syncedVersion_;  // only a parent's write since the sync
        if (parentMoved && b->GetType() == b2_kinematicBody) {
            const Vec3 carried = t.position();
            p = b2Vec2(carried.x, carried.y) + (p - toB2(rb->preStepPos_));
            a = transformAngle(*rb) + (a - rb->preStepAngle_);
            b->SetTransform(p, a);  // velocities are kept
        }
        bool moved = p.x != rb->bodyPosAtSync_.x || p.y != rb->bodyPosAtSync_.y || a != rb->bodyAngleAtSync_;
        if (!moved && !parentMoved) continue;
        // Read before the position write: it leaves the rotation as it is, and while the transform
        // is as synced its angle is the one remembered then.
        const float before = transformAngle(*rb);
        const Vec3 cur = t.position();
        const bool place = cur.x != p.x || cur.y != p.y;
        const float d = phys::wrapPi(a - before);
        const bool turn = std::fabs(d) > 1e-7f;
        const Vec3 at{p.x, p.y, cur.z};
        if (place && turn)
            t.setPositionAndRotation(at, Quat::angleAxis(d * kRad2Deg, {0, 0, 1}) * t.rotation());
        else if (place)
            t.setPosition(at);
        else if (turn)
            t.setRotation(Quat::angleAxis(d * kRad2Deg, {0, 0, 1}) * t.rotation());
    }
    for (auto& [depth, rb] : writeOrder_)
        if (rb->body_) recordSynced(*rb);
}

void PhysicsSystem::refreshWriteOrder() {
    // Kept between steps: sorted again only when a body came or went or changed depth.
    bool same = writeOrderGen_ == bodiesGen_;
    for (size_t i = 0; same && i < writeOrder_.size(); ++i)
        same = writeOrder_[i].first == depthOf(writeOrder_[i].second->gameObject());
    if (same) return;
    writeOrder_.clear();
    for (Rigidbody2D* rb : bodies_) writeOrder_.emplace_back(depthOf(rb->gameObject()), rb);
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](auto& x, auto& y) { return x.first < y.first; });
    writeOrderGen_ = bodiesGen_;
}

}  // namespace engine
