// PhysicsSystem: joints created once both bodies are in the world, re-created when their bodies or
// structural settings change, updated in place otherwise; broken after a step over their limits.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using phys::fromB2;
using phys::toB2;

// For each joint: decides whether it should exist, removes it if not or if it is out of date,
// builds it if missing, then applies the run-time settings.
void PhysicsSystem::syncJoints() {
    std::vector<float>& key = jointKey_;
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D& j = *joints_[i];
        bool want = j.isActiveAndEnabled() && !j.isPendingDestroy() && !j.broken_;
        // The map lookup is repeated only after bodiesGen_ has moved, so that counter must change
        // whenever bodyOnObject_ does.
        if (j.ownBodiesGen_ != bodiesGen_) {
            auto ownIt = bodyOnObject_.find(&j.gameObject());
            j.ownBody_ = ownIt != bodyOnObject_.end() ? ownIt->second : nullptr;
            j.ownBodiesGen_ = bodiesGen_;
        }
        Rigidbody2D* own = j.ownBody_;
        b2Body* a = own ? own->body_ : nullptr;
        Rigidbody2D* conn = nullptr;
        b2Body* b = anchor_;
        if (j.connectedBody.id().valid()) {  // set: it must exist (a lost body does not pin to the world)
            conn = phys::live(j.connectedBody);
            b = conn && conn->system_ == this ? conn->body_ : nullptr;
        }
        // Both bodies must be in the world, and Box2D cannot join a body to itself.
        if (!a || !b || a == b) want = false;
        if (!want) {
            if (j.joint_) destroyJoint(j);
            continue;
        }

        // Anchors scale with their objects: the scales are part of what re-creates the joint.
        Vec3 scaleA = j.transform().lossyScale();
        Vec3 scaleB = conn ? conn->transform().lossyScale() : Vec3{1, 1, 1};
        uint64_t target = conn ? conn->seq_ : 0;
        bool reconfigure = !j.configured_ || j.configuredFor_ != target;
        key.clear();
        // The order is fixed: the connected anchor sits at 2 and 3, and the nine values come
        // before the structural ones. The patch after configure relies on both.
        for (float v : {j.anchor.x, j.anchor.y, j.connectedAnchor.x, j.connectedAnchor.y,
                        j.enableCollision ? 1.0f : 0.0f, scaleA.x, scaleA.y, scaleB.x, scaleB.y})
            key.push_back(v);
        j.structuralKey(key);
        if (j.joint_ && (reconfigure || j.builtA_ != a || j.builtB_ != b || key != j.builtKey_))
            destroyJoint(j);
        if (!j.joint_) {
            phys::Affine2 frameA = phys::frameInBody(own->transform(), j.transform());
            phys::Affine2 frameB =
                conn ? phys::frameInBody(conn->transform(), conn->transform()) : phys::Affine2{};
            Joint2D::Build build;
            build.a = a;
            build.b = b;
            build.collide = j.enableCollision;
            build.localAnchorA = toB2(frameA.apply(j.anchor));
            if (reconfigure) {
                // Puts the connected anchor at the same world point as the own anchor. With that
                // point at (3,0) and an unrotated, unscaled body at (5,0), it becomes (-2,0).
                if (j.autoConfigureConnectedAnchor) {
                    b2Vec2 local = b->GetLocalPoint(a->GetWorldPoint(build.localAnchorA));
                    j.connectedAnchor = frameB.inverse().apply(fromB2(local));
                }
                j.referenceAngle_ = b->GetAngle() - a->GetAngle();
                // configure needs a complete build. The anchor is computed again afterwards
                // because configure may change connectedAnchor.
                build.localAnchorB = toB2(frameB.apply(j.connectedAnchor));
                build.referenceAngle = j.referenceAngle_;
                j.configure(build);
                j.configured_ = true;
                j.configuredFor_ = target;
                // The key was gathered before these changes. Left stale, it would differ on the
                // next sync and the joint would be rebuilt for nothing.
                key[2] = j.connectedAnchor.x;
                key[3] = j.connectedAnchor.y;
                key.resize(9);
                j.structuralKey(key);
            }
            build.localAnchorB = toB2(frameB.apply(j.connectedAnchor));
            build.referenceAngle = j.referenceAngle_;
            j.joint_ = j.create(*world_, build);
            // With no joint stored, the next sync tries again.
            if (!j.joint_) continue;
            j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
            j.builtA_ = a;
            j.builtB_ = b;
            j.builtKey_ = key;
        }
        j.apply(*j.joint_);
    }
}

// Leaves the configured state and reference angle alone, so a rebuild for the same target reuses
// them.
void PhysicsSystem::destroyJoint(Joint2D& j) {
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.builtA_ = j.builtB_ = nullptr;
}

bool PhysicsSystem::checkBreaks(float dt) {
    // Handles, because a message handler may destroy other joints in the list. Collecting first
    // also keeps handlers from running while joints_ is being walked.
    std::vector<Handle<Joint2D>> broken;
    for (Joint2D* j : joints_) {
        if (!j->joint_ || (j->breakForce >= kUnbreakable && j->breakTorque >= kUnbreakable)) continue;
        // Needs dt above zero. At 0.02 s, an impulse of 2 counts as a force of 100.
        float force = j->joint_->GetReactionForce(1.0f / dt).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(1.0f / dt));
        if (force > j->breakForce || torque > j->breakTorque) {
            destroyJoint(*j);
            // Keeps syncJoints from building the joint again while the component still exists.
            j->broken_ = true;
            broken.emplace_back(j);
        }
    }
    if (broken.empty()) return false;
    ++dispatching_;  // like contact callbacks: changes made in the message wait for the next sync
    for (const Handle<Joint2D>& h : broken) {
        Joint2D* j = h.get();
        if (!j) continue;
        // Fetched before Destroy, so that the message does not go through the joint.
        GameObject& obj = j->gameObject();
        Destroy(j);
        obj.sendMessage("OnJointBreak2D");
    }
    --dispatching_;
    return true;
}

}  // namespace engine
