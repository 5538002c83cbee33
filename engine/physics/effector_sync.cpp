// PhysicsSystem: hands each effector the bodies touching its object's colliders (from the pairs
// of the previous step), one contact per body, in pair order. The lists are kept between steps.
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/fast_cast.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effectors2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

// Gathers a hit for each effector and body that touch, reduces them with two sorts to one per
// body, then hands each effector its own slice. Sorting by sequence numbers instead of addresses
// keeps the order repeatable.
void PhysicsSystem::applyEffectors(float dt) {
    if (effectors_.empty()) return;
    std::vector<EffectorHit>& hits = effectorHits_;
    hits.clear();
    for (const Pair& p : touching_) {
        // Either side may carry the effector, so each pair is read both ways.
        for (bool ownIsA : {true, false}) {
            Collider2D* own = phys::live(ownIsA ? p.a : p.b);
            Collider2D* other = phys::live(ownIsA ? p.b : p.a);
            Rigidbody2D* body = phys::live(ownIsA ? p.bodyB : p.bodyA);
            if (!own || !other || !body || !body->box2dBody()) continue;
            // Static and kinematic bodies do not respond to forces.
            if (body->box2dBody()->GetType() != b2_dynamicBody) continue;
            for (const auto& comp : own->gameObject().components()) {
                auto* e = fastCast<Effector2D>(comp.get());
                if (!e || !e->registered_ || !e->isActiveAndEnabled()) continue;
                EffectorHit& hit = hits.emplace_back();
                hit.effector = e->seq_;
                hit.body = body->seq_;
                // The position in the list breaks ties below, because std::sort does not keep
                // equal elements in order.
                hit.arrival = static_cast<uint32_t>(hits.size() - 1);
                hit.contact.body = body;
                hit.contact.collider = other;
                hit.contact.own = own;
                hit.contact.normal = ownIsA ? p.normal : -p.normal;
                hit.contact.trigger = p.trigger;
            }
        }
    }
    if (hits.empty()) return;
    // The first contact of each body per effector, then each effector's contacts in pair order.
    std::sort(hits.begin(), hits.end(), [](const EffectorHit& x, const EffectorHit& y) {
        if (x.effector != y.effector) return x.effector < y.effector;
        return x.body != y.body ? x.body < y.body : x.arrival < y.arrival;
    });
    // unique keeps the first of each run, which is the earliest arrival. Bodies 5, 3, 5 sort to 3,
    // 5, 5, and the later 5 is dropped.
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const EffectorHit& x, const EffectorHit& y) {
                               return x.effector == y.effector && x.body == y.body;
                           }),
               hits.end());
    // Sorting by body lost the pair order; this restores it, giving 5, 3 in that example. Hits
    // stay grouped by effector, as the binary search below requires.
    std::sort(hits.begin(), hits.end(), [](const EffectorHit& x, const EffectorHit& y) {
        return x.effector != y.effector ? x.effector < y.effector : x.arrival < y.arrival;
    });
    for (size_t i = 0; i < effectors_.size(); ++i) {
        Effector2D* e = effectors_[i];
        const auto first =
            std::lower_bound(hits.begin(), hits.end(), e->seq_,
                             [](const EffectorHit& h, uint64_t seq) { return h.effector < seq; });
        // An effector that touches nothing is not called in this step.
        if (first == hits.end() || first->effector != e->seq_) continue;
        effectorContacts_.clear();
        for (auto it = first; it != hits.end() && it->effector == e->seq_; ++it)
            effectorContacts_.push_back(it->contact);
        e->applyEffect(effectorContacts_, dt);
    }
}

}  // namespace engine
