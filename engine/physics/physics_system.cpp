/*
 * Owns the Box2D world and drives it through each fixed step. Components register through add,
 * sync brings the world in line with them, and fixedStep then runs the solver, gathers contact
 * events and dispatches them. Box2D user data points at components and the components point back
 * with raw pointers, so whichever side goes first must clear the other's link; the destructor,
 * removeComponent and the goodbye callbacks do that. Changes requested during dispatch wait for
 * the sync at the end of the step.
 */
#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/data/project.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effectors2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

// The Box2D hooks: our own layer filter, the contact recorder and the implicit-destruction notices.
struct PhysicsSystem::Callbacks final : b2ContactFilter, b2ContactListener, b2DestructionListener {
    explicit Callbacks(PhysicsSystem& s) : sys(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return sys.shouldCollide(a, b); }
    void PreSolve(b2Contact* c, const b2Manifold*) override { sys.preSolve(c); }
    // A body went with its joints and fixtures: the components forget them.
    void SayGoodbye(b2Joint* joint) override { sys.jointGone(joint); }
    void SayGoodbye(b2Fixture* f) override { sys.fixtureGone(f); }
    PhysicsSystem& sys;
};

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), callbacks_(std::make_unique<Callbacks>(*this)) {
    world_->SetContactFilter(callbacks_.get());
    world_->SetContactListener(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    b2BodyDef ground;
    ground.type = b2_staticBody;
    // One definition serves two static bodies at the origin. Both stay in the world's body list,
    // so bodyCount has to leave them out.
    ground_ = world_->CreateBody(&ground);
    anchor_ = world_->CreateBody(&ground);
}

PhysicsSystem::~PhysicsSystem() {
    // The world frees every Box2D object; the components that outlive it must not touch them.
    for (Rigidbody2D* rb : bodies_) {
        rb->system_ = nullptr;
        rb->body_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        c->system_ = nullptr;
        c->fixtures_.clear();
        c->built_ = false;
        c->builtBody_ = nullptr;
    }
    for (Joint2D* j : joints_) {
        j->system_ = nullptr;
        j->joint_ = nullptr;
    }
    for (Effector2D* e : effectors_) e->registered_ = false;
    world_->SetDestructionListener(nullptr);
    // callbacks_ is declared after world_ and would be destroyed before it. Resetting here ends
    // the world while the filter and contact listener it points to still exist.
    world_.reset();
}

PhysicsSystem* PhysicsSystem::find() {
    return Runtime::exists() ? Runtime::current().subsystem<PhysicsSystem>() : nullptr;
}

Collider2D* PhysicsSystem::colliderOf(const b2Fixture* f) {
    // Null comes back for a null fixture and also for one whose user data is zero, so callers test
    // the result.
    return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

Rigidbody2D* PhysicsSystem::bodyOf(const b2Body* b) {
    return b ? reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer) : nullptr;
}

// Box2D calls this when a body's destruction takes the joint along, not for an explicit
// DestroyJoint. Clearing joint_ keeps removeComponent from destroying the same joint again.
void PhysicsSystem::jointGone(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        j->builtA_ = j->builtB_ = nullptr;
    }
}

void PhysicsSystem::fixtureGone(b2Fixture* f) {
    Collider2D* c = colliderOf(f);
    if (!c) return;
    std::erase(c->fixtures_, f);
    // A collider may own several fixtures and Box2D reports them one by one. With three, the first
    // two calls just shorten the list and the third marks the collider as unbuilt.
    if (c->fixtures_.empty()) {
        c->built_ = false;
        c->builtBody_ = nullptr;
    }
}

// ---- the step ----

void PhysicsSystem::fixedStep() {
    const float dt = Time::fixedDeltaTime();
    if (dt <= 0) return;
    sync();
    applyEffectors(dt);
    prepareStep(dt);
    // The records hold raw contact pointers, which Box2D may free or reuse later. They are
    // therefore filled by preSolve during this Step, read while the events are collected, and
    // cleared again.
    relVelAtSolve_.clear();
    const auto solveStart = std::chrono::steady_clock::now();
    world_->Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    solverSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - solveStart).count();
    finishStep(dt);
    collectContactEvents();
    relVelAtSolve_.clear();
    bool broke = checkBreaks(dt);
    // Callbacks are the way user code can change the world here, so an unchanged counter together
    // with no broken joint lets the step skip the second sync.
    const uint64_t callbacksBefore = callbacksRun_;
    dispatch(events_);
    if (broke || callbacksRun_ != callbacksBefore) sync();  // what the callbacks asked for
}

void PhysicsSystem::sync() {
    // Box2D forbids creating or destroying bodies and fixtures while the world is locked. The
    // other two tests keep callbacks from altering the world in the middle of a dispatch and stop
    // sync from entering itself.
    if (dispatching_ > 0 || syncing_ || world_->IsLocked()) return;
    syncing_ = true;
    // The order matters: fixtures need their bodies, masses depend on the fixtures just built, and
    // joints come last because they connect finished bodies.
    syncBodies();
    syncColliders();
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && rb->massDirty_) applyMass(*rb);
    syncJoints();
    syncing_ = false;
}

// ---- registration ----

void PhysicsSystem::add(Rigidbody2D& rb) {
    if (rb.system_) return;
    rb.system_ = this;
    // One counter numbers every kind of component and never goes back, so the numbers give a fixed
    // order that does not depend on memory addresses.
    rb.seq_ = nextSeq_++;
    bodies_.push_back(&rb);
    bodyOnObject_[&rb.gameObject()] = &rb;
    // A new generation tells caches built from the body list, such as writeOrder_, that they are
    // out of date.
    ++bodiesGen_;
}

void PhysicsSystem::add(Collider2D& c) {
    if (c.system_) return;
    c.system_ = this;
    c.seq_ = nextSeq_++;
    colliders_.push_back(&c);
}

void PhysicsSystem::add(Joint2D& j) {
    if (j.system_) return;
    j.system_ = this;
    j.seq_ = nextSeq_++;
    joints_.push_back(&j);
}

void PhysicsSystem::add(Effector2D& e) {
    if (e.registered_) return;
    e.registered_ = true;
    e.seq_ = nextSeq_++;
    effectors_.push_back(&e);
}

void PhysicsSystem::removeComponent(Component& comp) {
    if (auto* c = dynamic_cast<Collider2D*>(&comp)) {
        if (c->system_ != this) return;
        unbuildCollider(*c);
        std::erase(colliders_, c);
        // A collider that registers again gets a new sequence number, so its old ignore pairs
        // could never match and would only pile up.
        std::erase_if(ignored_, [&](const PairKey& k) { return k.first == c->seq_ || k.second == c->seq_; });
        exitPairsOf(*c);  // the collider still exists: the other side can be told
        // Cleared after the exits, so code they run still sees the collider as registered, and an
        // add from there does nothing.
        c->system_ = nullptr;
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&comp)) {
        if (rb->system_ != this) return;
        if (rb->body_) destroyBody(*rb);
        std::erase(bodies_, rb);
        // A later body on the same object replaces the map entry in add, so the entry is erased
        // only if it still names this body.
        if (auto it = bodyOnObject_.find(&rb->gameObject()); it != bodyOnObject_.end() && it->second == rb)
            bodyOnObject_.erase(it);
        ++bodiesGen_;
        rb->system_ = nullptr;
    } else if (auto* j = dynamic_cast<Joint2D*>(&comp)) {
        if (j->system_ != this) return;
        if (j->joint_) destroyJoint(*j);
        std::erase(joints_, j);
        j->system_ = nullptr;
    } else if (auto* e = dynamic_cast<Effector2D*>(&comp)) {
        if (!e->registered_) return;
        std::erase(effectors_, e);
        e->registered_ = false;
    }
}

// Removal may be asked for more than once for a component; the system_ and registered_ tests turn
// the repeats into no-ops.
void PhysicsSystem::forget(Component& c) { removeComponent(c); }

void PhysicsSystem::onComponentDestroyed(Component& c) { removeComponent(c); }

void PhysicsSystem::onObjectDestroyed(GameObject& obj) {
    // Index loop: exits raised here may run code that adds components.
    for (size_t i = 0; i < obj.components().size(); ++i) removeComponent(*obj.components()[i]);
}

// ---- world settings and counts ----

Vec2 PhysicsSystem::gravity() const { return phys::fromB2(world_->GetGravity()); }

void PhysicsSystem::setGravity(Vec2 g) {
    world_->SetGravity(phys::toB2(g));
    // Sleeping bodies are not integrated, so without waking them they would hang where they are
    // under the new gravity.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

size_t PhysicsSystem::bodyCount() const { return static_cast<size_t>(world_->GetBodyCount()) - 2; }

size_t PhysicsSystem::fixtureCount() const {
    size_t n = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

size_t PhysicsSystem::jointCount() const { return static_cast<size_t>(world_->GetJointCount()); }

// ---- filtering ----

namespace {
std::pair<uint64_t, uint64_t> orderedKey(uint64_t a, uint64_t b) {
    // Putting the smaller number first makes the pair symmetric: (7, 3) and (3, 7) both become (3,
    // 7).
    return a < b ? std::pair{a, b} : std::pair{b, a};
}
}  // namespace

bool PhysicsSystem::shouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    const Collider2D* a = colliderOf(fa);
    const Collider2D* b = colliderOf(fb);
    if (!a || !b) return true;
    // The layers come from builtLayer_ rather than from the game object, so a changed object layer
    // has no effect here until that field is updated.
    if (!ProjectData::instance().layersCollide(a->builtLayer_, b->builtLayer_)) return false;
    return ignored_.empty() || !ignored_.count(orderedKey(a->seq_, b->seq_));
}

void PhysicsSystem::setIgnored(Collider2D& a, Collider2D& b, bool ignore) {
    if (a.system_ != this || b.system_ != this || &a == &b) return;
    auto key = orderedKey(a.seq_, b.seq_);
    bool changed = ignore ? ignored_.insert(key).second : ignored_.erase(key) > 0;
    if (!changed) return;
    // Box2D keeps the filter's answer for existing contacts. Refilter makes it ask shouldCollide
    // again, which is costly enough to skip when the set did not change.
    for (b2Fixture* f : a.fixtures_) f->Refilter();
    for (b2Fixture* f : b.fixtures_) f->Refilter();
}

bool PhysicsSystem::isIgnored(const Collider2D& a, const Collider2D& b) const {
    return a.system_ == this && b.system_ == this && ignored_.count(orderedKey(a.seq_, b.seq_));
}

void PhysicsSystem::refilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsSystem::preSolve(b2Contact* c) {
    // Material changes and effector overrides: the contact mixes its fixtures afresh each step.
    c->ResetFriction();
    // Values set on a contact persist, so both are reset before the overrides below; otherwise a
    // surface effector that was switched off would keep its zero.
    c->ResetRestitution();
    for (b2Fixture* f : {c->GetFixtureA(), c->GetFixtureB()}) {
        if (effectors_.empty()) break;
        Collider2D* col = colliderOf(f);
        if (!col) continue;
        auto* surface = col->gameObject().getComponent<SurfaceEffector2D>();
        if (!surface || !surface->isActiveAndEnabled()) continue;
        // Overrides only lower to zero, so one such surface on either side is enough and the order
        // of the two fixtures does not matter.
        if (!surface->useFriction) c->SetFriction(0);
        if (!surface->useBounce) c->SetRestitution(0);
    }
    // The relative velocity as the bodies arrive, before the solver removes it.
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    b2Body* a = c->GetFixtureA()->GetBody();
    b2Body* b = c->GetFixtureB()->GetBody();
    // Without a manifold point there is no contact position, so the velocities are compared midway
    // between the centres of mass.
    b2Vec2 p =
        c->GetManifold()->pointCount > 0 ? wm.points[0] : 0.5f * (a->GetWorldCenter() + b->GetWorldCenter());
    // A contact can arrive several times in one step, and the running index keeps those arrivals
    // in order. For a resting A and a B falling at 5, the record is (0, -5), B's velocity minus
    // A's.
    relVelAtSolve_.push_back(
        {c, static_cast<uint32_t>(relVelAtSolve_.size()),
         phys::fromB2(b->GetLinearVelocityFromWorldPoint(p) - a->GetLinearVelocityFromWorldPoint(p))});
}

}  // namespace engine
