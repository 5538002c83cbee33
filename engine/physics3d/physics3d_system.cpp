/*
 * Runs a small 3D rigid body step in which moving spheres and boxes collide with volumes that have
 * no body. A step hands the forces of hinged wheels to their carriers, integrates velocities,
 * gathers contacts, solves them by repeated impulses, integrates poses, places the wheels and
 * reports touching pairs to listeners. The order matters: wheels are placed from the carrier's new
 * pose, and reports read the solved impulses. Rigidbody and HingeJoint register themselves in
 * Awake, and the system drops empty handles before it steps.
 */
#include "engine/physics3d/physics3d_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/data/registry.h"

namespace engine {

namespace {

Vec3 Rotate(const Transform& t, Vec3 v) { return t.rotation() * v; }

// Closest point of an oriented box (scale 1) to `p`, and whether `p` is inside.
Vec3 ClosestOnBox(const BoxCollider& b, Vec3 p, bool& inside, Vec3& insideNormal, float& insideDepth) {
    const Transform& t = b.transform();
    const Quat q = t.rotation();
    const Vec3 c = t.position() + q * b.center;
    // In the box's own frame the closest point is a clamp per axis: with half size 1, (3, 0.5, 0)
    // gives (1, 0.5, 0).
    const Vec3 local = q.inverse() * (p - c);
    const Vec3 h = b.size * 0.5f;
    const Vec3 cl{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                  std::clamp(local.z, -h.z, h.z)};
    // A point the clamp leaves alone is inside or on the surface. The normal and depth outputs are
    // written only in that case, and the returned point is then `p` itself.
    inside = cl == local;
    if (inside) {
        // Out through the nearest face.
        const float dx = h.x - std::fabs(local.x), dy = h.y - std::fabs(local.y),
                    dz = h.z - std::fabs(local.z);
        Vec3 n{};
        // The face with the least distance wins, and ties go to x, then y. With half size 1 and
        // local (0.9, 0.2, 0), dx is 0.1, so the push is along +x with depth 0.1.
        if (dx <= dy && dx <= dz)
            n = {local.x < 0 ? -1.0f : 1.0f, 0, 0}, insideDepth = dx;
        else if (dy <= dz)
            n = {0, local.y < 0 ? -1.0f : 1.0f, 0}, insideDepth = dy;
        else
            n = {0, 0, local.z < 0 ? -1.0f : 1.0f}, insideDepth = dz;
        insideNormal = q * n;
    }
    return c + q * cl;
}

}  // namespace

// ---- components ----

void Rigidbody::Awake() {
    if (auto* s = Physics3DSystem::current()) s->add(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return transform().position() + Rotate(transform(), centerOfMass_);
}

// One number serves for every axis: 2/5 r² for a sphere and the z-axis value for a box, averaged
// over the object's volumes and multiplied by the mass. A sphere of radius 0.5 and mass 2 gives
// 0.2; with no volumes the factor is 0.1.
float Rigidbody::inertia() const {
    float sum = 0;
    int n = 0;
    for (auto& c : gameObject().components()) {
        if (auto* s = dynamic_cast<SphereCollider*>(c.get()))
            sum += 0.4f * s->radius * s->radius, ++n;
        else if (auto* b = dynamic_cast<BoxCollider*>(c.get()))
            sum += (b->size.x * b->size.x + b->size.y * b->size.y) / 12.0f, ++n;
    }
    return mass * (n ? sum / static_cast<float>(n) : 0.1f);
}

void HingeJoint::Awake() {
    if (auto* s = Physics3DSystem::current()) s->add(*this);
}

namespace {
// A null result is what marks a volume as fixed for gather().
Rigidbody* BodyOf(const Collider& c) { return c.gameObject().getComponent<Rigidbody>(); }
}  // namespace

// ---- the step ----

struct Physics3DSystem::Contact {
    Rigidbody* body = nullptr;    // the body that is pushed
    HingeJoint* wheel = nullptr;  // the carried body that touches, if any
    Vec3 wheelCenter{};
    Collider* mover = nullptr;
    Collider* other = nullptr;
    // World space; the normal points from `other` toward `mover`.
    Vec3 point{}, normal{};
    // Overlap along the normal, positive when the volumes penetrate.
    float depth = 0;
    float friction = 0.6f;
    // Totals over the iterations of one step. The solver clamps these sums, not the single
    // corrections.
    float normalImpulse = 0, tangentImpulse = 0;
};

Physics3DSystem* Physics3DSystem::current() {
    // Null while there is no runtime, which callers check before registering.
    return Runtime::exists() ? Runtime::current().subsystem<Physics3DSystem>() : nullptr;
}

template <class T>
void Physics3DSystem::prune(std::vector<Handle<T>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const Handle<T>& h) { return !h; }), v.end());
}

void Physics3DSystem::fixedStep() { step(Time::fixedDeltaTime()); }

// Pairs each volume of a non-kinematic body with the volumes that have no body, so two bodies do
// not collide with each other, and triggers are skipped on both sides. The pairs handled are
// sphere with box, sphere with sphere and box with box. The contacts hold raw pointers and serve
// for the current step only.
void Physics3DSystem::gather(const std::vector<Collider*>& volumes, std::vector<Contact>& out) {
    for (Collider* m : volumes) {
        if (m->isTrigger) continue;
        Rigidbody* own = BodyOf(*m);
        if (!own || own->isKinematic) continue;
        HingeJoint* hinge = own->gameObject().getComponent<HingeJoint>();
        // A wheel's contacts push the body that carries it; the wheel itself answers only with its
        // spin.
        Rigidbody* pushed = hinge && hinge->connectedBody ? hinge->connectedBody.get() : own;
        for (Collider* s : volumes) {
            if (s == m || s->isTrigger || BodyOf(*s)) continue;
            auto* box = dynamic_cast<BoxCollider*>(s);
            auto* sphereS = dynamic_cast<SphereCollider*>(s);
            const auto add = [&](Vec3 point, Vec3 normal, float depth) {
                Contact c;
                c.body = pushed;
                c.wheel = pushed != own ? hinge : nullptr;
                c.wheelCenter = own->transform().position();
                c.mover = m;
                c.other = s;
                c.point = point;
                c.normal = normal;
                c.depth = depth;
                c.friction = own->friction;
                out.push_back(c);
            };
            if (auto* sp = dynamic_cast<SphereCollider*>(m)) {
                const Vec3 centre = m->transform().position() + Rotate(m->transform(), sp->center);
                if (box) {
                    bool inside = false;
                    Vec3 n{};
                    float d = 0;
                    const Vec3 q = ClosestOnBox(*box, centre, inside, n, d);
                    // A centre inside the box must first reach the face and then clear the radius,
                    // so the depths add: 0.1 and radius 0.5 give 0.6. From outside, a centre 0.4
                    // away with the same radius overlaps by 0.1.
                    if (inside)
                        add(q, n, d + sp->radius);
                    else if (const Vec3 dv = centre - q; dv.length() < sp->radius)
                        add(q, dv.normalized(), sp->radius - dv.length());
                } else if (sphereS) {
                    const Vec3 oc = s->transform().position() + Rotate(s->transform(), sphereS->center);
                    const Vec3 dv = centre - oc;
                    // Distance between the surfaces: centres 0.9 apart with two radii of 0.5 give
                    // -0.1, a depth of 0.1.
                    const float gap = dv.length() - sp->radius - sphereS->radius;
                    if (gap < 0) add(oc + dv.normalized() * sphereS->radius, dv.normalized(), -gap);
                }
            } else if (auto* bx = dynamic_cast<BoxCollider*>(m); bx && box) {
                // The moving box's corners against the static box.
                const Vec3 h = bx->size * 0.5f;
                for (int i = 0; i < 8; ++i) {
                    // Each bit of `i` picks the sign on one axis: 5 gives +x, -y, +z.
                    const Vec3 local{(i & 1 ? h.x : -h.x), (i & 2 ? h.y : -h.y), (i & 4 ? h.z : -h.z)};
                    const Vec3 p = m->transform().position() + Rotate(m->transform(), bx->center + local);
                    bool inside = false;
                    Vec3 n{};
                    float d = 0;
                    ClosestOnBox(*box, p, inside, n, d);
                    if (inside) add(p, n, d);
                }
            }
        }
    }
}

void Physics3DSystem::step(float dt) {
    prune(bodies_);
    prune(hinges_);
    // A positive dt is also needed further down, where the contact bias divides by it.
    if (dt <= 0 || bodies_.empty()) return;  // scenes without 3D bodies cost nothing

    // Carried bodies: their mass and forces go to the body that carries them; their torque about
    // the axis turns their spin.
    std::vector<HingeJoint*> hinges;
    for (auto& hh : hinges_) {
        HingeJoint* j = hh.get();
        Rigidbody* wheel = j ? j->gameObject().getComponent<Rigidbody>() : nullptr;
        Rigidbody* body = j ? j->connectedBody.get() : nullptr;
        // A hinge skipped here stays out of `hinges`, so the steps below treat its wheel as not
        // carried.
        if (!j || !wheel || !body || !j->isActiveAndEnabled()) continue;
        // The wheel's place on its carrier is taken once, from the poses at the first usable step.
        // After that the wheel is put back there in each step, so moving its transform by hand
        // does not last.
        if (!j->placed_) {
            const Quat bq = body->transform().rotation();
            // Turned into the carrier's frame: an unrotated carrier at (1, 0, 0) and a wheel at
            // (3, -1, 0) give (2, -1, 0).
            j->anchor_ = bq.inverse() * (wheel->transform().position() - body->transform().position());
            j->relative_ = bq.inverse() * wheel->transform().rotation();
            j->placed_ = true;
        }
        const Vec3 axis = (body->transform().rotation() * j->axis).normalized();
        const float iw = std::max(wheel->inertia(), 1e-4f);
        // Only the torque along the axis counts; the rest is dropped when the torque is cleared
        // below.
        j->spin += Vec3::dot(wheel->torque_, axis) / iw * dt;
        // Dividing, instead of subtracting a share, keeps a large drag from reversing the spin: 10
        // with drag 0.5 and dt 0.02 becomes about 9.9.
        j->spin /= 1 + wheel->angularDrag * dt;
        if (wheel->freezeRotation) j->spin = 0;
        // This has to come before the force loop, which skips carried bodies and uses up the
        // carrier's force.
        body->force_ +=
            wheel->force_ + (wheel->useGravity ? Vec3{0, Rigidbody::kGravity * wheel->mass, 0} : Vec3{});
        wheel->force_ = wheel->torque_ = {};
        hinges.push_back(j);
    }
    const auto carried = [&](const Rigidbody& b) {
        const HingeJoint* j = b.gameObject().getComponent<HingeJoint>();
        return j && std::find(hinges.begin(), hinges.end(), j) != hinges.end();
    };
    // A carrier moves with the mass of its wheels: 1 with two wheels of 0.25 gives 1.5. The
    // wheel's Rigidbody is present, since the loop above admits no hinge without one.
    const auto massOf = [&](const Rigidbody& b) {
        float m = b.mass;
        for (HingeJoint* j : hinges)
            if (j->connectedBody.get() == &b) m += j->gameObject().getComponent<Rigidbody>()->mass;
        return std::max(m, 1e-4f);
    };

    // Forces.
    for (auto& bh : bodies_) {
        Rigidbody* b = bh.get();
        if (!b || !b->isActiveAndEnabled() || b->isKinematic || carried(*b)) continue;
        const float m = massOf(*b);
        // Velocities change here and poses only after the contacts are solved, so the solver can
        // still stop a body before it moves into something.
        b->velocity += (b->force_ / m + (b->useGravity ? Vec3{0, Rigidbody::kGravity, 0} : Vec3{})) * dt;
        b->angularVelocity += b->torque_ / std::max(b->inertia(), 1e-4f) * dt;
        b->velocity *= 1 / (1 + b->drag * dt);
        b->angularVelocity *= 1 / (1 + b->angularDrag * dt);
        if (b->freezeRotation) b->angularVelocity = {};
        // Forces last for one step and must be added again for the next.
        b->force_ = b->torque_ = {};
    }

    // Contacts, solved on velocities.
    std::vector<Collider*> volumes;
    for (Collider* c : FindObjectsOfType<Collider>(false))
        if (c->isActiveAndEnabled()) volumes.push_back(c);
    std::vector<Contact> contacts;
    gather(volumes, contacts);
    // Each correction disturbs the other contacts of the same body, so the passes are repeated to
    // let them settle together.
    for (int it = 0; it < kIterations; ++it) {
        for (Contact& c : contacts) {
            Rigidbody& b = *c.body;
            // gather() tests only the wheel's own body, so a carrier can still turn out to be
            // kinematic here.
            if (b.isKinematic) continue;
            const float m = massOf(b), I = std::max(b.inertia(), 1e-4f);
            // `r` is the lever arm on the pushed body; `rho` below is the arm on the wheel,
            // measured from its centre.
            const Vec3 r = c.point - b.worldCenterOfMass();
            Vec3 axis{};
            float iw = 1, arm = 0;
            Vec3 rho{};
            if (c.wheel) {
                axis = (b.transform().rotation() * c.wheel->axis).normalized();
                iw = std::max(c.wheel->gameObject().getComponent<Rigidbody>()->inertia(), 1e-4f);
                rho = c.point - c.wheelCenter;
            }
            // Velocity of the body's material at the contact. For a wheel rolling without slip it
            // is zero: speed 2 along x, radius 0.5 and spin -4 about z cancel at the lowest point.
            const auto pointVelocity = [&] {
                Vec3 v = b.velocity + Vec3::cross(b.angularVelocity, r);
                if (c.wheel) v += Vec3::cross(axis * c.wheel->spin, rho);
                return v;
            };
            // One impulse changes the linear velocity, the turning and the wheel's spin together,
            // so the next pointVelocity() already sees it.
            const auto apply = [&](Vec3 impulse) {
                b.velocity += impulse / m;
                if (!b.freezeRotation) b.angularVelocity += Vec3::cross(r, impulse) / I;
                if (c.wheel) c.wheel->spin += Vec3::dot(Vec3::cross(rho, impulse), axis) / iw;
            };
            // Normal.
            const Vec3 n = c.normal;
            const Vec3 rn = Vec3::cross(r, n);
            // Velocity change per unit of impulse along the normal. A hit in line with the centre
            // of mass at mass 2 gives 0.5; an off-centre one gives more, because the body also
            // turns.
            const float kn = 1 / m + (b.freezeRotation ? 0 : Vec3::dot(rn, rn) / I);
            // Overlap beyond kSlop becomes a separating speed that removes the share kBaumgarte of
            // it per step. Shallower overlap is left alone, so resting contacts persist.
            const float bias = std::max(0.0f, c.depth - kSlop) * kBaumgarte / dt;
            float dn = -(Vec3::dot(pointVelocity(), n) - bias) / kn;
            const float oldN = c.normalImpulse;
            // Clamping the total lets a later pass take back an earlier push without ever pulling:
            // a total of 3 with a correction of -5 ends at 0, and -3 is applied.
            c.normalImpulse = std::max(0.0f, oldN + dn);
            apply(n * (c.normalImpulse - oldN));
            // Friction, opposing the sliding at the contact.
            Vec3 vt = pointVelocity();
            vt -= n * Vec3::dot(vt, n);
            const float slide = vt.length();
            // Without sliding there is no direction to normalise, and nothing for friction to
            // oppose.
            if (slide < 1e-6f) continue;
            const Vec3 t = vt / slide;
            const Vec3 rt = Vec3::cross(r, t);
            arm = c.wheel ? Vec3::dot(Vec3::cross(rho, t), axis) : 0;
            // The last term lets friction spin the wheel, so a freely turning wheel brakes its
            // carrier less than a locked contact would.
            const float kt = 1 / m + (b.freezeRotation ? 0 : Vec3::dot(rt, rt) / I) + arm * arm / iw;
            // Uses the normal impulse just solved, so the normal part must come first. Friction
            // 0.6 with a normal impulse of 10 allows from -6 to 6.
            const float limit = c.friction * c.normalImpulse;
            const float oldT = c.tangentImpulse;
            c.tangentImpulse = std::clamp(oldT - slide / kt, -limit, limit);
            apply(t * (c.tangentImpulse - oldT));
        }
    }

    // Integrate the poses (about the centre of mass), then carry the wheels.
    for (auto& bh : bodies_) {
        Rigidbody* b = bh.get();
        if (!b || !b->isActiveAndEnabled() || b->isKinematic || carried(*b)) continue;
        Transform& t = b->transform();
        // The centre of mass is moved first and the position is worked back from it below, so the
        // body turns about its centre of mass and not about the transform's origin.
        const Vec3 com = b->worldCenterOfMass() + b->velocity * dt;
        Quat q = t.rotation();
        const Vec3 w = b->angularVelocity;
        // A rotation this small has no dependable axis to normalise.
        if (w.length() > 1e-7f) {
            // angleAxis takes degrees: 1 rad/s over 0.02 s is about 1.15.
            const float deg = w.length() * dt * 57.29578f;
            q = (Quat::angleAxis(deg, w.normalized()) * q).normalized();
        }
        t.setRotation(q);
        t.setPosition(com - q * b->centerOfMass_);
    }
    for (HingeJoint* j : hinges) {
        Rigidbody* body = j->connectedBody.get();
        Transform& wt = j->gameObject().transform();
        const Quat bq = body->transform().rotation();
        j->angle_ += j->spin * dt;
        const Vec3 axis = j->axis.normalized();
        wt.setPosition(body->transform().position() + bq * j->anchor_);
        // Read from right to left: the wheel's rest rotation, then the accumulated spin about the
        // axis in the carrier's frame, then the carrier's rotation.
        wt.setRotation(bq * Quat::angleAxis(j->angle_ * 57.29578f, axis) * j->relative_);
        auto* wheel = j->gameObject().getComponent<Rigidbody>();
        // The wheel's velocities are derived from the carrier, so values written to them from
        // outside are replaced in each step.
        wheel->velocity =
            body->velocity + Vec3::cross(body->angularVelocity, wt.position() - body->worldCenterOfMass());
        wheel->angularVelocity = body->angularVelocity + (bq * axis) * j->spin;
    }

    // Reports: one per touching collider pair.
    std::vector<std::pair<Collider*, Collider*>> seen;
    for (const Contact& c : contacts) {
        if (c.normalImpulse <= 0 && c.depth <= 0) continue;
        const auto key = std::make_pair(c.mover, c.other);
        // A box resting on four corners has four contacts but gives one report, with the point and
        // normal of the first.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        Collision3D report{Handle<GameObject>(&c.other->gameObject()), Handle<Collider>(c.other), c.point,
                           c.normal};
        const Handle<Collider> mover(c.mover);
        if (!mover) continue;
        GameObject& self = c.mover->gameObject();
        // Listeners are collected before any is called, because a callback may add or remove
        // components and upset a loop over the live list.
        std::vector<CollisionListener3D*> listeners;
        for (auto& comp : self.components())
            if (auto* l = dynamic_cast<CollisionListener3D*>(comp.get())) listeners.push_back(l);
        for (auto* l : listeners) l->OnCollisionStay(report);
    }
}

void installPhysics3D(Runtime& rt) {
    // Calling this again on the same runtime changes nothing.
    if (!rt.subsystem<Physics3DSystem>()) rt.addSubsystem(std::make_unique<Physics3DSystem>());
}

namespace {
const Registrar<Rigidbody> regBody("Rigidbody", [](auto& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("friction", &Rigidbody::friction);
});
// The spin and the captured placement are run-time state and are not registered.
const Registrar<HingeJoint> regHinge("HingeJoint", [](auto& t) {
    t.field("connectedBody", &HingeJoint::connectedBody).field("axis", &HingeJoint::axis);
});
}  // namespace

}  // namespace engine
