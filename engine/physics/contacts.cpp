// PhysicsSystem: touching pairs after each step, compared with the step before, and the trigger
// and collision callbacks they raise. Order: all exits, then enters, then stays; within each, by
// the pair's collider sequence numbers (registration order), the lower collider's side first.
#include <box2d/box2d.h>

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

std::vector<PhysicsSystem::ContactEvent> PhysicsSystem::collectContactEvents() {
    std::map<PairKey, Pair> now;
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = colliderOf(fa);
        Collider2D* cb = colliderOf(fb);
        if (!ca || !cb || ca == cb) continue;
        bool flip = ca->seq_ > cb->seq_;  // pair side a = the lower sequence number
        Collider2D* lo = flip ? cb : ca;
        Collider2D* hi = flip ? ca : cb;
        auto [it, fresh] = now.try_emplace(PairKey{lo->seq_, hi->seq_});
        Pair& p = it->second;
        if (fresh) {
            p.a = Handle<Collider2D>(lo);
            p.b = Handle<Collider2D>(hi);
            p.bodyA = Handle<Rigidbody2D>(bodyOf((flip ? fb : fa)->GetBody()));
            p.bodyB = Handle<Rigidbody2D>(bodyOf((flip ? fa : fb)->GetBody()));
            p.trigger = fa->IsSensor() || fb->IsSensor();
        }
        if (p.trigger) continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Manifold* m = contact->GetManifold();
        Vec2 n = fromB2(wm.normal);  // Box2D: from fixture A to fixture B
        if (flip) n = -n;
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = fromB2(wm.points[i]);
            cp.normal = n;
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
            p.points.push_back(cp);
        }
        if (fresh) {
            p.normal = n;
            Vec2 bMinusA;  // in the contact's fixture order
            if (auto rv = relVelAtSolve_.find(contact); rv != relVelAtSolve_.end()) {
                bMinusA = rv->second;
            } else {
                b2Vec2 at = m->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
                bMinusA = fromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                 fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
            }
            p.relVel = flip ? bMinusA : -bMinusA;  // side a minus side b
        }
    }

    std::vector<ContactEvent> events;
    for (auto& [key, old] : touching_) {
        auto it = now.find(key);
        if (it == now.end() || it->second.trigger != old.trigger) {
            Pair gone = old;
            gone.points.clear();
            gone.normal = {};
            events.push_back({Phase::Exit, std::move(gone)});
        }
    }
    for (auto& [key, p] : now) {
        auto it = touching_.find(key);
        if (it == touching_.end() || it->second.trigger != p.trigger) events.push_back({Phase::Enter, p});
    }
    for (auto& [key, p] : now) {
        auto it = touching_.find(key);
        if (it != touching_.end() && it->second.trigger == p.trigger) events.push_back({Phase::Stay, p});
    }
    touching_ = std::move(now);
    return events;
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

    // Receivers: the collider's object, then its body's object (once when they are the same).
    if (receivers_.size() < static_cast<size_t>(dispatching_))
        receivers_.resize(static_cast<size_t>(dispatching_));
    std::vector<Handle<Component>>& receivers = receivers_[static_cast<size_t>(dispatching_ - 1)];
    receivers.clear();
    GameObject& own = self->gameObject();
    for (const auto& c : own.components()) receivers.emplace_back(c.get());
    if (Rigidbody2D* rb = live(selfBody); rb && &rb->gameObject() != &own)
        for (const auto& c : rb->gameObject().components()) receivers.emplace_back(c.get());

    Collision2D col;
    if (!p.trigger) {
        col.collider = otherH;
        col.rigidbody = otherBody;
        col.otherCollider = selfH;
        col.otherRigidbody = selfBody;
        float s = sideA ? -1.0f : 1.0f;  // pair normals run from a to b; the receiver wants other -> self
        col.contacts = p.points;
        for (ContactPoint2D& cp : col.contacts) cp.normal = cp.normal * s;
        col.normal = p.normal * s;
        col.relativeVelocity = sideA ? p.relVel : -p.relVel;
    }

    for (const Handle<Component>& h : receivers) {
        Component* c = live(h);
        Collider2D* other = live(otherH);
        if (!other) return;  // destroyed by an earlier receiver
        if (!c || c->isPendingDestroy() || !c->gameObject().activeInHierarchy()) continue;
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
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.first == c.seq_ || it->first.second == c.seq_) {
            Pair gone = std::move(it->second);
            gone.points.clear();
            gone.normal = {};
            events.push_back({Phase::Exit, std::move(gone)});
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    dispatch(events);
}

}  // namespace engine
