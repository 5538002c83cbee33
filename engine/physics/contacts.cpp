// PhysicsSystem: touching pairs after each step, compared with the step before, and the trigger
// and collision callbacks they raise. Order: all exits, then enters, then stays; within each, by
// the pair's collider sequence numbers (registration order), the lower collider's side first.
// The lists live between steps: a steady world allocates nothing here, and a callback goes only to
// the components whose type overrides it.
#include <box2d/box2d.h>

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using phys::fromB2;
using phys::live;

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

namespace {

uint16_t hearingOf(bool trigger, bool enter, bool stay) {
    if (trigger)
        return enter  ? Component::HearsTriggerEnter
               : stay ? Component::HearsTriggerStay
                      : Component::HearsTriggerExit;
    return enter  ? Component::HearsCollisionEnter
           : stay ? Component::HearsCollisionStay
                  : Component::HearsCollisionExit;
}

}  // namespace

Vec2 PhysicsSystem::relVelAtSolve(const b2Contact* c, const b2WorldManifold& wm) const {
    // The latest record of the contact: time-of-impact steps may solve it again.
    const auto it =
        std::upper_bound(relVelAtSolve_.begin(), relVelAtSolve_.end(), c,
                         [](const b2Contact* key, const SolveRecord& entry) { return key < entry.contact; });
    if (it != relVelAtSolve_.begin() && std::prev(it)->contact == c) return std::prev(it)->relVel;
    // Not solved this step (a sleeping pair): the velocities as they are.
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    const b2Vec2 at = c->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    return fromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                  fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
}

void PhysicsSystem::collectContactEvents() {
    events_.clear();
    touches_.clear();
    uint32_t order = 0;
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext(), ++order) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        const Collider2D* ca = colliderOf(contact->GetFixtureA());
        const Collider2D* cb = colliderOf(contact->GetFixtureB());
        if (!ca || !cb || ca == cb) continue;
        const bool flip = ca->seq_ > cb->seq_;  // pair side a = the lower sequence number
        touches_.push_back(
            {flip ? PairKey{cb->seq_, ca->seq_} : PairKey{ca->seq_, cb->seq_}, order, contact, flip});
    }
    // By pair, and within a pair in the world's contact order (the order of its points).
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    std::sort(relVelAtSolve_.begin(), relVelAtSolve_.end(), [](const SolveRecord& x, const SolveRecord& y) {
        return x.contact != y.contact ? x.contact < y.contact : x.arrival < y.arrival;
    });

    found_.clear();
    points_.clear();
    for (const Touch& t : touches_) {
        b2Fixture* fa = t.contact->GetFixtureA();
        b2Fixture* fb = t.contact->GetFixtureB();
        const bool fresh = found_.empty() || found_.back().key != t.key;
        if (fresh) {
            Pair& p = found_.emplace_back();
            p.key = t.key;
            p.a = Handle<Collider2D>(colliderOf(t.flip ? fb : fa));
            p.b = Handle<Collider2D>(colliderOf(t.flip ? fa : fb));
            p.bodyA = Handle<Rigidbody2D>(bodyOf((t.flip ? fb : fa)->GetBody()));
            p.bodyB = Handle<Rigidbody2D>(bodyOf((t.flip ? fa : fb)->GetBody()));
            p.trigger = fa->IsSensor() || fb->IsSensor();
            p.firstPoint = static_cast<uint32_t>(points_.size());
        }
        Pair& p = found_.back();
        if (p.trigger) continue;
        b2WorldManifold wm;
        t.contact->GetWorldManifold(&wm);
        const b2Manifold* m = t.contact->GetManifold();
        Vec2 n = fromB2(wm.normal);  // Box2D: from fixture A to fixture B
        if (t.flip) n = -n;
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D& cp = points_.emplace_back();
            cp.point = fromB2(wm.points[i]);
            cp.normal = n;
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
            ++p.pointCount;
        }
        if (fresh) {
            p.normal = n;
            const Vec2 bMinusA = relVelAtSolve(t.contact, wm);  // in the contact's fixture order
            p.relVel = t.flip ? bMinusA : -bMinusA;             // side a minus side b
        }
    }

    // Both lists are by key: one walk each finds what ended, began and went on.
    const auto goesOn = [](const std::vector<Pair>& other, size_t& i, const Pair& p) {
        while (i < other.size() && other[i].key < p.key) ++i;
        return i < other.size() && other[i].key == p.key && other[i].trigger == p.trigger;
    };
    size_t i = 0;
    for (const Pair& old : touching_)
        if (!goesOn(found_, i, old)) {
            ContactEvent& e = events_.emplace_back(ContactEvent{Phase::Exit, old});
            e.pair.pointCount = 0;
            e.pair.normal = {};
        }
    for (const Phase phase : {Phase::Enter, Phase::Stay}) {
        i = 0;
        for (const Pair& p : found_)
            if (goesOn(touching_, i, p) == (phase == Phase::Stay)) events_.push_back({phase, p});
    }
    touching_.swap(found_);
}

void PhysicsSystem::dispatch(const std::vector<ContactEvent>& events) {
    if (events.empty()) return;
    ++dispatching_;
    for (const ContactEvent& e : events) {
        deliverSide(e.phase, e.pair, true);
        deliverSide(e.phase, e.pair, false);
    }
    --dispatching_;
}

void PhysicsSystem::deliverSide(Phase phase, const Pair& p, bool sideA) {
    const Handle<Collider2D>& selfH = sideA ? p.a : p.b;
    const Handle<Collider2D>& otherH = sideA ? p.b : p.a;
    const Handle<Rigidbody2D>& selfBody = sideA ? p.bodyA : p.bodyB;
    const Handle<Rigidbody2D>& otherBody = sideA ? p.bodyB : p.bodyA;
    Collider2D* self = live(selfH);
    if (!self || !live(otherH)) return;

    // Receivers: the collider's object, then its body's object (once when they are the same), the
    // components that hear this callback only.
    const uint16_t hearing = hearingOf(p.trigger, phase == Phase::Enter, phase == Phase::Stay);
    const auto depth = static_cast<size_t>(dispatching_);
    if (receivers_.size() < depth) receivers_.resize(depth);
    if (collisions_.size() < depth) collisions_.resize(depth);
    std::vector<Handle<Component>>& receivers = receivers_[depth - 1];
    receivers.clear();
    GameObject& own = self->gameObject();
    for (const auto& c : own.components())
        if (c->hears() & hearing) receivers.emplace_back(c.get());
    if (Rigidbody2D* rb = live(selfBody); rb && &rb->gameObject() != &own)
        for (const auto& c : rb->gameObject().components())
            if (c->hears() & hearing) receivers.emplace_back(c.get());
    if (receivers.empty()) return;

    Collision2D& col = collisions_[depth - 1];
    if (!p.trigger) {
        col.collider = otherH;
        col.rigidbody = otherBody;
        col.otherCollider = selfH;
        col.otherRigidbody = selfBody;
        const float s =
            sideA ? -1.0f : 1.0f;  // pair normals run from a to b; the receiver wants other -> self
        col.contacts.assign(points_.begin() + p.firstPoint, points_.begin() + p.firstPoint + p.pointCount);
        for (ContactPoint2D& cp : col.contacts) cp.normal = cp.normal * s;
        col.normal = p.normal * s;
        col.relativeVelocity = sideA ? p.relVel : -p.relVel;
    }

    for (const Handle<Component>& h : receivers) {
        Component* c = live(h);
        Collider2D* other = live(otherH);
        if (!other) return;  // destroyed by an earlier receiver
        if (!c || c->isPendingDestroy() || !c->gameObject().activeInHierarchy()) continue;
        ++callbacksRun_;
        try {
            if (p.trigger) {
                switch (phase) {
                    case Phase::Enter:
                        c->OnTriggerEnter2D(*other);
                        break;
                    case Phase::Stay:
                        c->OnTriggerStay2D(*other);
                        break;
                    case Phase::Exit:
                        c->OnTriggerExit2D(*other);
                        break;
                }
            } else {
                switch (phase) {
                    case Phase::Enter:
                        c->OnCollisionEnter2D(col);
                        break;
                    case Phase::Stay:
                        c->OnCollisionStay2D(col);
                        break;
                    case Phase::Exit:
                        c->OnCollisionExit2D(col);
                        break;
                }
            }
        } catch (const std::exception& ex) {
            Component* still = live(h);
            Log::write(LogLevel::Exception, std::string(still ? still->typeName() : "Component") + " on '" +
                                                (still ? still->name() : std::string("?")) +
                                                "': " + ex.what());
        }
    }
}

void PhysicsSystem::exitPairsOf(const Collider2D& c) {
    std::vector<ContactEvent> events;
    for (const Pair& p : touching_)
        if (p.key.first == c.seq_ || p.key.second == c.seq_) {
            ContactEvent& e = events.emplace_back(ContactEvent{Phase::Exit, p});
            e.pair.pointCount = 0;
            e.pair.normal = {};
        }
    if (events.empty()) return;
    std::erase_if(touching_, [&](const Pair& p) { return p.key.first == c.seq_ || p.key.second == c.seq_; });
    dispatch(events);
}

}  // namespace engine
