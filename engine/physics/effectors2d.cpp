/*
 * Turns the contacts handed to each effector into Box2D impulses, forces and torques. An effector
 * registers with the physics system in Awake and is forgotten in its destructor; in between,
 * applyEffect works on the live Box2D body of each contact. The surface effector changes velocity
 * at once through an impulse, while the area and buoyancy effectors add forces that act over the
 * coming step. Random variation is drawn anew for each contact, so two bodies in one zone can be
 * pushed differently.
 */
#include "engine/physics/effectors2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_math.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using phys::fromB2;
using phys::toB2;

namespace {

// A variation of zero draws no random number, so an effector without variation leaves the random
// sequence untouched.
float vary(float variation) { return variation != 0 ? Random::range(0.0f, variation) : 0.0f; }

Vec2 direction(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }

// Area and centroid of the part of a convex polygon below the height y.
void clipBelow(const std::vector<b2Vec2>& poly, float y, float& area, b2Vec2& centroid) {
    std::vector<b2Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        b2Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        bool pin = p.y <= y, qin = q.y <= y;
        if (pin) out.push_back(p);
        if (pin != qin) {
            // One end is above y and the other is not, so the divisor cannot be zero. An edge from
            // height 0 to 4 cut at 1 gives t = 0.25.
            float t = (y - p.y) / (q.y - p.y);
            out.push_back(p + t * (q - p));
        }
    }
    area = 0;
    centroid.SetZero();
    // Nothing lies below the height: the area stays zero, and the caller's weighted sum gains
    // nothing.
    if (out.size() < 3) return;
    for (size_t i = 0; i < out.size(); ++i) {
        b2Vec2 p = out[i], q = out[(i + 1) % out.size()];
        float c = b2Cross(p, q);
        area += 0.5f * c;
        centroid += (c / 6.0f) * (p + q);
    }
    // Area and centroid sum carry the same sign, so dividing before taking the absolute value
    // makes the result independent of winding.
    if (std::fabs(area) > 1e-9f) centroid *= 1.0f / area;
    area = std::fabs(area);
}

float polygonArea(const std::vector<b2Vec2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) a += b2Cross(poly[i], poly[(i + 1) % poly.size()]);
    return std::fabs(0.5f * a);
}

// A fixture's outline in world space (circles as 16-gons); empty for edges.
std::vector<b2Vec2> worldOutline(const b2Fixture& f) {
    std::vector<b2Vec2> pts;
    const b2Body* b = f.GetBody();
    if (f.GetType() == b2Shape::e_polygon) {
        auto* s = static_cast<const b2PolygonShape*>(f.GetShape());
        for (int i = 0; i < s->m_count; ++i) pts.push_back(b->GetWorldPoint(s->m_vertices[i]));
    } else if (f.GetType() == b2Shape::e_circle) {
        auto* s = static_cast<const b2CircleShape*>(f.GetShape());
        b2Vec2 c = b->GetWorldPoint(s->m_p);
        // The 16-gon has about 97% of the circle's area. The submerged share is unaffected,
        // because the total is measured on the same polygon.
        for (int i = 0; i < 16; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / 16.0f;
            pts.push_back(c + s->m_radius * b2Vec2(std::cos(a), std::sin(a)));
        }
    }
    return pts;
}

}  // namespace

Effector2D::~Effector2D() {
    // The system can be gone before the component, so it is looked up again rather than assumed.
    if (registered_)
        if (PhysicsSystem* s = PhysicsSystem::find()) s->forget(*this);
}

void Effector2D::Awake() {
    if (PhysicsSystem* s = PhysicsSystem::find()) s->add(*this);
}

void SurfaceEffector2D::applyEffect(const std::vector<EffectorContact>& contacts, float) {
    // A share above 1 would overshoot the target speed and make the body swing around it.
    float share = std::clamp(forceScale, 0.0f, 1.0f);
    for (const EffectorContact& c : contacts) {
        // Triggers have no solid surface, and without a normal there is no tangent to drive along.
        if (c.trigger || c.normal.sqrLength() < 1e-12f) continue;
        b2Body* b = c.body->box2dBody();
        Vec2 tangent{c.normal.y, -c.normal.x};  // to the right of a surface facing up
        float along = Vec2::dot(fromB2(b->GetLinearVelocity()), tangent);
        // The impulse is the missing speed times mass. With share 0.1, speed 5, current speed 3
        // and mass 2 it is 0.4, which adds 0.2 to the velocity.
        float impulse = share * (speed + vary(speedVariation) - along) * b->GetMass();
        b->ApplyLinearImpulseToCenter(toB2(tangent * impulse), true);
    }
}

void AreaEffector2D::applyEffect(const std::vector<EffectorContact>& contacts, float) {
    float angle = forceAngle + (useGlobalAngle ? 0.0f : phys::angle2D(transform()) * kRad2Deg);
    Vec2 dir = direction(angle);
    for (const EffectorContact& c : contacts) {
        b2Body* b = c.body->box2dBody();
        Vec2 f = dir * (forceMagnitude + vary(forceVariation));
        // Scaling by mass makes the slowing the same for light and heavy bodies; the push itself
        // is not scaled, so heavy bodies gain less speed from it.
        f -= fromB2(b->GetLinearVelocity()) * (drag * b->GetMass());
        // A force at the collider's position also turns the body when that point is off the centre
        // of mass.
        b2Vec2 at = forceTarget == EffectorForceTarget2D::Collider
                        ? toB2(c.collider->transform().position().xy())
                        : b->GetWorldCenter();
        b->ApplyForce(toB2(f), at, true);
        if (angularDrag != 0) b->ApplyTorque(-angularDrag * b->GetInertia() * b->GetAngularVelocity(), true);
    }
}

// Only the object's height counts; its rotation and scale do not move the surface.
float BuoyancyEffector2D::surfaceY() const { return transform().position().y + surfaceLevel; }

void BuoyancyEffector2D::applyEffect(const std::vector<EffectorContact>& contacts, float) {
    const float level = surfaceY();
    for (const EffectorContact& c : contacts) {
        b2Body* b = c.body->box2dBody();
        float total = 0, submerged = 0;
        b2Vec2 centroid(0, 0);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            // Sensors are not solid and displace nothing. Edges drop out below, because their
            // outline is empty.
            if (f->IsSensor()) continue;
            std::vector<b2Vec2> outline = worldOutline(*f);
            if (outline.size() < 3) continue;
            total += polygonArea(outline);
            float a;
            b2Vec2 ca;
            clipBelow(outline, level, a, ca);
            submerged += a;
            // Weighted by area, so that dividing by the submerged total gives the common centroid.
            // Fixtures that overlap are counted separately.
            centroid += a * ca;
        }
        // Skips bodies that are above the surface or have no area, and keeps both divisions below
        // from dividing by zero.
        if (submerged <= 1e-9f || total <= 1e-9f) continue;
        centroid *= 1.0f / submerged;
        float share = std::min(submerged / total, 1.0f);
        b2Vec2 g = b->GetWorld()->GetGravity();
        // Points against gravity: density 2, submerged area 0.5 and gravity (0,-10) at scale 1
        // lift with (0,10). A body with gravity scale 0 gets no lift.
        b2Vec2 lift = -(density * submerged * b->GetGravityScale()) * g;
        b2Vec2 slow = -(linearDrag * share * b->GetMass()) * b->GetLinearVelocityFromWorldPoint(centroid);
        b2Vec2 flow = toB2(direction(flowAngle) * ((flowMagnitude + vary(flowVariation)) * share));
        // Acting at the submerged centroid instead of the centre of mass is what lets a tilted
        // body roll.
        b->ApplyForce(lift + slow + flow, centroid, true);
        b->ApplyTorque(-angularDrag * share * b->GetInertia() * b->GetAngularVelocity(), true);
    }
}

// The body is looked up on every call, so one that is added or removed later is noticed. Zero
// settings make no call on it.
void ConstantForce2D::FixedUpdate() {
    Rigidbody2D* rb = getComponent<Rigidbody2D>();
    if (!rb) return;
    if (force.x != 0 || force.y != 0) rb->AddForce(force);
    if (relativeForce.x != 0 || relativeForce.y != 0) rb->AddRelativeForce(relativeForce);
    if (torque != 0) rb->AddTorque(torque);
}

namespace {
const Registrar<SurfaceEffector2D> regSurface("SurfaceEffector2D", [](auto& t) {
    t.field("speed", &SurfaceEffector2D::speed)
        .field("speedVariation", &SurfaceEffector2D::speedVariation)
        .field("forceScale", &SurfaceEffector2D::forceScale)
        .field("useFriction", &SurfaceEffector2D::useFriction)
        .field("useBounce", &SurfaceEffector2D::useBounce);
});
const Registrar<AreaEffector2D> regArea("AreaEffector2D", [](auto& t) {
    t.field("useGlobalAngle", &AreaEffector2D::useGlobalAngle)
        .field("forceAngle", &AreaEffector2D::forceAngle)
        .field("forceMagnitude", &AreaEffector2D::forceMagnitude)
        .field("forceVariation", &AreaEffector2D::forceVariation)
        .field("drag", &AreaEffector2D::drag)
        .field("angularDrag", &AreaEffector2D::angularDrag)
        .field("forceTarget", &AreaEffector2D::forceTarget);
});
const Registrar<BuoyancyEffector2D> regBuoyancy("BuoyancyEffector2D", [](auto& t) {
    t.field("surfaceLevel", &BuoyancyEffector2D::surfaceLevel)
        .field("density", &BuoyancyEffector2D::density)
        .field("linearDrag", &BuoyancyEffector2D::linearDrag)
        .field("angularDrag", &BuoyancyEffector2D::angularDrag)
        .field("flowAngle", &BuoyancyEffector2D::flowAngle)
        .field("flowMagnitude", &BuoyancyEffector2D::flowMagnitude)
        .field("flowVariation", &BuoyancyEffector2D::flowVariation);
});
const Registrar<ConstantForce2D> regConstant("ConstantForce2D", [](auto& t) {
    t.field("force", &ConstantForce2D::force)
        .field("relativeForce", &ConstantForce2D::relativeForce)
        .field("torque", &ConstantForce2D::torque);
});
}  // namespace

}  // namespace engine
