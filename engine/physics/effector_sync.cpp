// PhysicsSystem: hands each effector the bodies touching its object's colliders (from the pairs
// of the previous step), one contact per body, in pair order.
#include <box2d/box2d.h>

#include <map>
#include <set>

#include "engine/physics/collider2d.h"
#include "engine/physics/effectors2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

void PhysicsSystem::applyEffectors(float dt) {
    if (effectors_.empty()) return;
    std::map<uint64_t, std::vector<EffectorContact>> byEffector;  // by effector sequence number
    std::set<std::pair<uint64_t, uint64_t>> seen;                 // (effector, body)
    for (const Pair& p : touching_) {
        for (bool ownIsA : {true, false}) {
            Collider2D* own = phys::live(ownIsA ? p.a : p.b);
            Collider2D* other = phys::live(ownIsA ? p.b : p.a);
            Rigidbody2D* body = phys::live(ownIsA ? p.bodyB : p.bodyA);
            if (!own || !other || !body || !body->box2dBody()) continue;
            if (body->box2dBody()->GetType() != b2_dynamicBody) continue;
            for (Effector2D* e : own->gameObject().getComponents<Effector2D>()) {
                if (!e->registered_ || !e->isActiveAndEnabled()) continue;
                if (!seen.insert({e->seq_, body->seq_}).second) continue;
                EffectorContact ec;
                ec.body = body;
                ec.collider = other;
                ec.own = own;
                ec.normal = ownIsA ? p.normal : -p.normal;
                ec.trigger = p.trigger;
                byEffector[e->seq_].push_back(ec);
            }
        }
    }
    for (size_t i = 0; i < effectors_.size(); ++i) {
        Effector2D* e = effectors_[i];
        auto it = byEffector.find(e->seq_);
        if (it != byEffector.end()) e->applyEffect(it->second, dt);
    }
}

}  // namespace engine
