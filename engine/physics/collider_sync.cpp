// PhysicsSystem: colliders as fixtures of the nearest body above them (or of the shared static
// body), rebuilt when their shape, scale or place in the body changes, re-filtered on a layer
// change. Shape changes of the same piece count are written into the live fixtures, which keeps
// their contacts (a platform moved every step does not drop what stands on it).
#include <box2d/box2d.h>

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Rigidbody2D* PhysicsSystem::nearestBody(const Collider2D& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (auto it = bodyOnObject_.find(o); it != bodyOnObject_.end() && !it->second->isPendingDestroy())
            return it->second;
    return nullptr;
}

Rigidbody2D* PhysicsSystem::attachedBodyOf(Collider2D& c) const {
    // A body on the collider's own object is the nearest one while no body comes or goes, however
    // the object moves.
    if (c.nearestBodiesGen_ == bodiesGen_ && c.nearestBody_ &&
        &c.nearestBody_->gameObject() == &c.gameObject())
        return c.nearestBody_;
    const uint64_t version = c.transform().version();
    if (c.nearestVersion_ != version || c.nearestBodiesGen_ != bodiesGen_) {
        c.nearestBody_ = nearestBody(c);
        c.nearestVersion_ = version;
        c.nearestBodiesGen_ = bodiesGen_;
    }
    return c.nearestBody_;
}

phys::Affine2 PhysicsSystem::unturnOf(Rigidbody2D& rb) {
    if (rb.unturnAngle_ != rb.frameAngle_) {
        const phys::Affine2 turn = phys::Affine2::rigid({0, 0}, -rb.frameAngle_);
        rb.unturnAngle_ = rb.frameAngle_;
        rb.unturnCos_ = turn.a;
        rb.unturnSin_ = turn.b;
    }
    return {rb.unturnCos_, rb.unturnSin_, -rb.unturnSin_, rb.unturnCos_, 0, 0};
}

void PhysicsSystem::syncColliders() {
    // Scratch lists kept between syncs.
    std::vector<b2Body*>& resync = scratch_.resync;
    std::vector<b2Fixture*>& staticChanged = scratch_.staticChanged;
    std::vector<phys::ShapeDesc>& shapes = scratch_.shapes;
    std::vector<float>& key = scratch_.key;
    std::string& error = scratch_.error;
    resync.clear();
    staticChanged.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        bool want = c.isActiveAndEnabled() && !c.isPendingDestroy();
        Rigidbody2D* rb = want ? attachedBodyOf(c) : nullptr;
        b2Body* target = want ? (rb ? rb->body_ : ground_) : nullptr;
        if (!target) {
            if (c.built_ || !c.fixtures_.empty()) unbuildCollider(c);
            continue;
        }
        if (c.built_ && c.builtBody_ != target) unbuildCollider(c);

        // The frame is computed only when the transform (or an ancestor's) was written or the body
        // turned since it was last checked.
        const uint64_t version = c.transform().version();
        const float bodyAngle = rb ? rb->frameAngle_ : 0.0f;
        const bool frameChecked =
            c.built_ && c.checkedVersion_ == version && c.checkedBodyAngle_ == bodyAngle;
        auto currentFrame = [&] {
            return rb ? phys::frameInBody(rb->transform(), unturnOf(*rb), c.transform())
                      : phys::Affine2::fromMat4(c.transform().localToWorld());
        };
        std::optional<phys::Affine2> frame;
        // World frames (no body) come straight from the transforms and compare exactly; frames in a
        // moving body carry rounding from its rotation, below the tolerance.
        bool moved = false;
        if (!frameChecked) {
            frame = currentFrame();
            moved = !c.built_ || !frame->near(c.builtFrame_, rb ? 1e-5f : 0.0f);
        }
        key.clear();
        c.shapeKey(key);
        key.push_back(c.offset.x);
        key.push_back(c.offset.y);
        if (moved || key != c.builtKey_) {
            if (!frame) frame = currentFrame();
            shapes.clear();
            error.clear();
            c.buildShapes(*frame, shapes, error);
            if (!error.empty() && error != c.lastError_)
                Log::error(std::string(c.typeName()) + " on '" + c.name() + "': " + error);
            c.lastError_ = error;
            bool inPlace = c.built_ && shapes.size() == c.fixtures_.size() && !shapes.empty();
            for (size_t k = 0; inPlace && k < shapes.size(); ++k)
                inPlace = phys::sameKind(*c.fixtures_[k]->GetShape(), shapes[k]);
            if (inPlace) {
                bool isStatic = target->GetType() == b2_staticBody;
                for (size_t k = 0; k < shapes.size(); ++k) {
                    if (isStatic) wakeAround(*c.fixtures_[k]);  // what touched the old shape
                    phys::reshape(*c.fixtures_[k]->GetShape(), shapes[k]);
                    if (isStatic) staticChanged.push_back(c.fixtures_[k]);
                }
                if (std::find(resync.begin(), resync.end(), target) == resync.end()) resync.push_back(target);
                markMassDirty(target);
            } else {
                unbuildCollider(c);
                buildFixtures(c, target, shapes);
                if (target->GetType() == b2_staticBody)
                    staticChanged.insert(staticChanged.end(), c.fixtures_.begin(), c.fixtures_.end());
            }
            c.built_ = true;
            c.builtBody_ = target;
            c.builtFrame_ = *frame;
            c.builtKey_ = key;
        }
        c.checkedVersion_ = version;
        c.checkedBodyAngle_ = bodyAngle;
        if (c.builtTrigger_ != c.isTrigger) {
            c.builtTrigger_ = c.isTrigger;
            for (b2Fixture* f : c.fixtures_) {
                f->SetSensor(c.isTrigger);
                wakeAround(*f);
            }
            markMassDirty(target);
        }
        if (int layer = c.gameObject().layer(); layer != c.builtLayer_) {
            c.builtLayer_ = layer;
            for (b2Fixture* f : c.fixtures_) f->Refilter();
        }
        if (PhysicsMaterial2D m = c.effectiveMaterial(); !(m == c.builtMaterial_)) {
            c.builtMaterial_ = m;
            for (b2Fixture* f : c.fixtures_) {
                f->SetFriction(m.friction);
                f->SetRestitution(m.bounciness);
            }
        }
        if (c.density != c.builtDensity_) {
            c.builtDensity_ = c.density;
            for (b2Fixture* f : c.fixtures_) f->SetDensity(std::max(c.density, 0.0f));
            markMassDirty(target);
        }
    }
    // Shapes written in place: refresh their broad-phase boxes (SetTransform re-synchronises).
    for (b2Body* b : resync) b->SetTransform(b->GetPosition(), b->GetAngle());
    for (b2Fixture* f : staticChanged) wakeAround(*f);
}

void PhysicsSystem::buildFixtures(Collider2D& c, b2Body* body, const std::vector<phys::ShapeDesc>& shapes) {
    PhysicsMaterial2D m = c.effectiveMaterial();
    phys::ShapeStorage storage;
    for (const phys::ShapeDesc& s : shapes) {
        b2FixtureDef def;
        def.shape = phys::toShape(s, storage);
        def.density = std::max(c.density, 0.0f);
        def.friction = m.friction;
        def.restitution = m.bounciness;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    c.builtTrigger_ = c.isTrigger;
    c.builtLayer_ = c.gameObject().layer();
    c.builtMaterial_ = m;
    c.builtDensity_ = c.density;
    markMassDirty(body);
}

void PhysicsSystem::unbuildCollider(Collider2D& c) {
    if (!c.fixtures_.empty()) {
        b2Body* body = c.fixtures_.front()->GetBody();
        for (b2Fixture* f : c.fixtures_) {
            if (body->GetType() == b2_staticBody) wakeAround(*f);
            body->DestroyFixture(f);
        }
        c.fixtures_.clear();
        markMassDirty(body);
    }
    c.built_ = false;
    c.builtBody_ = nullptr;
}

void PhysicsSystem::wakeAround(const b2Fixture& f) {
    // Sleeping bodies near a static shape that changed must see the change in their contacts.
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* other) override {
            b2Body* b = other->GetBody();
            if (b->GetType() != b2_staticBody) b->SetAwake(true);
            return true;
        }
    } waker;
    for (int i = 0; i < f.GetShape()->GetChildCount(); ++i) world_->QueryAABB(&waker, f.GetAABB(i));
}

}  // namespace engine
