/*
 * Ties a collider's lifetime to the physics system and answers queries from its built fixtures.
 * Awake registers it and the destructor withdraws it. In between, the sync fills fixtures_ and
 * builtBody_, so bounds, overlap and touch answers reflect field edits only after the next sync.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Collider2D::~Collider2D() {
    if (system_) system_->forget(*this);
}

void Collider2D::Awake() {
    if (PhysicsSystem* s = PhysicsSystem::find()) s->add(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Set even when a failed shape left no fixtures; after reparenting it still names the old body
    // until the sync.
    if (builtBody_) return PhysicsSystem::bodyOf(builtBody_);
    // Not built yet (or out of the world): the body it will join.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
                rb && !rb->ignoredDuplicate() && !rb->isPendingDestroy())
                return rb;
    return nullptr;
}

Rect Collider2D::bounds() const {
    if (fixtures_.empty()) return {};
    // Seeded with a real box, since an empty one would pull the world origin into the union.
    b2AABB box = fixtures_.front()->GetAABB(0);
    for (const b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(phys::toB2(p))) return true;
    return false;
}

namespace {
// Calls fn(otherCollider) for each touching contact of one of `self`'s fixtures.
template <class F>
bool anyTouching(const Collider2D& self, const std::vector<b2Fixture*>& fixtures, F fn) {
    // A collider's fixtures share one body, so the first leads to all their contacts. That list
    // also holds sibling colliders' contacts, hence the comparisons with self.
    if (fixtures.empty()) return false;
    b2Body* body = fixtures.front()->GetBody();
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // Box2D keeps a contact while bounding boxes overlap, even if the shapes are apart.
        if (!c->IsTouching()) continue;
        const Collider2D* a = PhysicsSystem::colliderOf(c->GetFixtureA());
        const Collider2D* b = PhysicsSystem::colliderOf(c->GetFixtureB());
        if (a == &self && b && fn(*b)) return true;
        if (b == &self && a && fn(*a)) return true;
    }
    return false;
}
}  // namespace

bool Collider2D::IsTouching(const Collider2D& other) const {
    return anyTouching(*this, fixtures_, [&](const Collider2D& o) { return &o == &other; });
}

bool Collider2D::IsTouchingLayers(uint32_t mask) const {
    // Bit n stands for layer n: mask 4 matches layer 2.
    return anyTouching(*this, fixtures_,
                       [&](const Collider2D& o) { return ((mask >> o.gameObject().layer()) & 1u) != 0; });
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
    // Read from the live fields, so the sync can compare it with builtMaterial_ and update the
    // fixtures without rebuilding.
    if (material) return *material;
    if (Rigidbody2D* rb = attachedRigidbody(); rb && rb->material) return *rb->material;
    return {};
}

}  // namespace engine
