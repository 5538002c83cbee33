/*
 * Builds Box2D joints from the settings of six joint components and registers their fields by
 * name. The create methods fill a Box2D definition from the bodies and anchors in Build, and the
 * apply methods write the tunable settings onto a live joint. Some settings, such as spring
 * stiffness, are set only in apply, so a new joint behaves as configured once apply has run on it.
 * The configure methods must run before create, which reads the distance they store. Wheel and
 * slider also keep their axis in body A's frame, so that it survives re-creation.
 */
#include "engine/physics/joints2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/data/registry.h"
#include "engine/physics/physics_codecs.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

using phys::toB2;

namespace {

b2Vec2 worldDirection(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }

// Sets a length only when it changes (Box2D's setters reset the joint's warm start).
template <class Get, class Set>
void setIfChanged(float want, Get get, Set set) {
    // The tolerance is relative above 1 and absolute below: 1e-4 for a wanted 100, 1e-6 for 0.5.
    // Without the test, repeated calls to apply would keep clearing the impulses that the solver
    // starts from.
    if (std::fabs(get() - want) > 1e-6f * std::max(1.0f, std::fabs(want))) set(want);
}

void springTo(b2DistanceJoint& d, float length, float frequency, float dampingRatio, bool rigid,
              bool ropeOnly) {
    // Box2D needs a length above zero, so a zero or negative distance becomes b2_linearSlop.
    length = std::max(length, b2_linearSlop);
    setIfChanged(
        length, [&] { return d.GetLength(); }, [&](float v) { d.SetLength(v); });
    // For length 2 a rigid joint gets the range 2 to 2, a rope b2_linearSlop to 2, and a spring
    // b2_linearSlop to FLT_MAX, which leaves the holding to its stiffness.
    float minLength = rigid && !ropeOnly ? length : b2_linearSlop;
    float maxLength = rigid || ropeOnly ? length : FLT_MAX;
    // Widen first so that the pair never crosses.
    if (maxLength > d.GetMaxLength()) d.SetMaxLength(maxLength);
    // Box2D clamps a new minimum to the current maximum. Going from 2..2 to 5..5, the maximum is
    // already 5 here, so the minimum can follow; going back to 2..2, the minimum drops first and
    // the maximum after it.
    setIfChanged(
        minLength, [&] { return d.GetMinLength(); }, [&](float v) { d.SetMinLength(v); });
    setIfChanged(
        maxLength, [&] { return d.GetMaxLength(); }, [&](float v) { d.SetMaxLength(v); });
    float k = 0, c = 0;
    // The stiffness depends on the masses of both bodies, so a changed mass counts only once this
    // runs again. Rigid joints and ropes keep zero stiffness and rely on the length range alone.
    if (!rigid && frequency > 0) b2LinearStiffness(k, c, frequency, dampingRatio, d.GetBodyA(), d.GetBodyB());
    d.SetStiffness(k);
    d.SetDamping(c);
}

// Measured in world space at the bodies' current poses, so the result depends on when it is
// called.
float anchorDistance(const b2Body* a, const b2Body* b, b2Vec2 localA, b2Vec2 localB) {
    return b2Distance(a->GetWorldPoint(localA), b->GetWorldPoint(localB));
}

}  // namespace

// ---- hinge ----

float HingeJoint2D::jointAngle() const {
    // Box2D measures B's angle minus A's minus the reference angle, so 0 means the reference pose.
    // It is also the answer while no Box2D joint exists. The cast relies on create making nothing
    // but revolute joints.
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    return j ? j->GetJointSpeed() * kRad2Deg : 0.0f;
}

b2Joint* HingeJoint2D::create(b2World& world, const Build& b) {
    b2RevoluteJointDef d;
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.localAnchorA = b.localAnchorA;
    d.localAnchorB = b.localAnchorB;
    d.referenceAngle = b.referenceAngle;
    d.collideConnected = b.collide;
    d.enableLimit = useLimits;
    // Box2D expects lower <= upper, so swapped limits are put in order: min 30 and max -10 give
    // -10 to 30 degrees.
    d.lowerAngle = std::min(limits.min, limits.max) * kDeg2Rad;
    d.upperAngle = std::max(limits.min, limits.max) * kDeg2Rad;
    d.enableMotor = useMotor;
    d.motorSpeed = motor.motorSpeed * kDeg2Rad;
    d.maxMotorTorque = std::max(motor.maxMotorTorque, 0.0f);
    return world.CreateJoint(&d);
}

// Repeats the motor and limit conversions of create on the live joint, so a change to either must
// be made in both.
void HingeJoint2D::apply(b2Joint& joint) {
    auto& j = static_cast<b2RevoluteJoint&>(joint);
    j.EnableMotor(useMotor);
    j.SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    j.SetMaxMotorTorque(std::max(motor.maxMotorTorque, 0.0f));
    j.EnableLimit(useLimits);
    j.SetLimits(std::min(limits.min, limits.max) * kDeg2Rad, std::max(limits.min, limits.max) * kDeg2Rad);
}

// ---- wheel ----

float WheelJoint2D::jointSpeed() const {
    auto* j = static_cast<b2WheelJoint*>(box2dJoint());
    return j ? j->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
    auto* j = static_cast<b2WheelJoint*>(box2dJoint());
    return j ? j->GetJointTranslation() : 0.0f;
}

// Box2D has no setter for the axis, so a new angle needs a new joint. The other suspension
// settings and the motor reach the existing one through apply.
void WheelJoint2D::structuralKey(std::vector<float>& out) const { out.push_back(suspension.angle); }

b2Joint* WheelJoint2D::create(b2World& world, const Build& b) {
    // axisAngle_ starts as NaN, which differs from every number, so the first build computes the
    // axis. With body A turned by 90 degrees, an angle of 90 gives the local axis (1, 0), which
    // then turns with the body.
    if (suspension.angle != axisAngle_) {  // kept across re-creation while the angle stays
        localAxis_ = b.a->GetLocalVector(worldDirection(suspension.angle));
        localAxis_.Normalize();
        axisAngle_ = suspension.angle;
    }
    // The definition carries no stiffness or limit, so the wheel slides freely along the axis
    // until apply sets them.
    b2WheelJointDef d;
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.localAnchorA = b.localAnchorA;
    d.localAnchorB = b.localAnchorB;
    d.localAxisA = localAxis_;
    d.collideConnected = b.collide;
    d.enableMotor = useMotor;
    d.motorSpeed = motor.motorSpeed * kDeg2Rad;
    d.maxMotorTorque = std::max(motor.maxMotorTorque, 0.0f);
    return world.CreateJoint(&d);
}

void WheelJoint2D::apply(b2Joint& joint) {
    auto& j = static_cast<b2WheelJoint&>(joint);
    j.EnableMotor(useMotor);
    j.SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    j.SetMaxMotorTorque(std::max(motor.maxMotorTorque, 0.0f));
    bool rigid = suspension.frequency <= 0;
    float k = 0, c = 0;
    if (!rigid)
        b2LinearStiffness(k, c, suspension.frequency, suspension.dampingRatio, j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(k);
    j.SetDamping(c);
    // With no frequency there is no spring, and a limit of 0 to 0 pins the wheel on the axis
    // instead.
    j.EnableLimit(rigid);
    if (rigid) j.SetLimits(0, 0);
}

// ---- spring ----

void SpringJoint2D::configure(const Build& b) {
    // Overwrites the distance field itself, so the measured value replaces whatever was set
    // before.
    if (autoConfigureDistance) distance = anchorDistance(b.a, b.b, b.localAnchorA, b.localAnchorB);
}

b2Joint* SpringJoint2D::create(b2World& world, const Build& b) {
    b2DistanceJointDef d;
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.localAnchorA = b.localAnchorA;
    d.localAnchorB = b.localAnchorB;
    d.collideConnected = b.collide;
    d.length = std::max(distance, b2_linearSlop);
    // Starts out rigid at the same floored length that springTo uses; apply then widens the range
    // if the frequency is above 0.
    d.minLength = d.maxLength = d.length;
    return world.CreateJoint(&d);
}

void SpringJoint2D::apply(b2Joint& joint) {
    springTo(static_cast<b2DistanceJoint&>(joint), distance, frequency, dampingRatio, frequency <= 0, false);
}

// ---- distance ----

void DistanceJoint2D::configure(const Build& b) {
    if (autoConfigureDistance) distance = anchorDistance(b.a, b.b, b.localAnchorA, b.localAnchorB);
}

b2Joint* DistanceJoint2D::create(b2World& world, const Build& b) {
    b2DistanceJointDef d;
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.localAnchorA = b.localAnchorA;
    d.localAnchorB = b.localAnchorB;
    d.collideConnected = b.collide;
    d.length = std::max(distance, b2_linearSlop);
    d.minLength = d.maxLength = d.length;
    return world.CreateJoint(&d);
}

void DistanceJoint2D::apply(b2Joint& joint) {
    // Frequency and damping are unused because rigid is true; maxDistanceOnly merely drops the
    // lower bound.
    springTo(static_cast<b2DistanceJoint&>(joint), distance, 0, 0, true, maxDistanceOnly);
}

// ---- fixed ----

b2Joint* FixedJoint2D::create(b2World& world, const Build& b) {
    b2WeldJointDef d;
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.localAnchorA = b.localAnchorA;
    d.localAnchorB = b.localAnchorB;
    d.referenceAngle = b.referenceAngle;
    d.collideConnected = b.collide;
    return world.CreateJoint(&d);
}

void FixedJoint2D::apply(b2Joint& joint) {
    auto& j = static_cast<b2WeldJoint&>(joint);
    float k = 0, c = 0;
    // Zero stiffness makes a Box2D weld fully rigid, not limp. A frequency above 0 softens only
    // the rotation, while the anchors stay held together.
    if (frequency > 0) b2AngularStiffness(k, c, frequency, dampingRatio, j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(k);
    j.SetDamping(c);
}

// ---- slider ----

float SliderJoint2D::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(box2dJoint());
    return j ? j->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(box2dJoint());
    return j ? j->GetJointSpeed() : 0.0f;
}

void SliderJoint2D::structuralKey(std::vector<float>& out) const { out.push_back(angle); }

b2Joint* SliderJoint2D::create(b2World& world, const Build& b) {
    // Same caching as in the wheel: the axis is recomputed only when the angle differs from the
    // one it was built with.
    if (angle != axisAngle_) {
        localAxis_ = b.a->GetLocalVector(worldDirection(angle));
        localAxis_.Normalize();
        axisAngle_ = angle;
    }
    b2PrismaticJointDef d;
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.localAnchorA = b.localAnchorA;
    d.localAnchorB = b.localAnchorB;
    d.localAxisA = localAxis_;
    d.referenceAngle = b.referenceAngle;
    d.collideConnected = b.collide;
    d.enableLimit = useLimits;
    d.lowerTranslation = std::min(limits.min, limits.max);
    d.upperTranslation = std::max(limits.min, limits.max);
    d.enableMotor = useMotor;
    // The speed is linear, so it is not converted from degrees as in the hinge, and maxMotorTorque
    // serves as a force.
    d.motorSpeed = motor.motorSpeed;
    d.maxMotorForce = std::max(motor.maxMotorTorque, 0.0f);
    return world.CreateJoint(&d);
}

void SliderJoint2D::apply(b2Joint& joint) {
    auto& j = static_cast<b2PrismaticJoint&>(joint);
    j.EnableLimit(useLimits);
    j.SetLimits(std::min(limits.min, limits.max), std::max(limits.min, limits.max));
    j.EnableMotor(useMotor);
    j.SetMotorSpeed(motor.motorSpeed);
    j.SetMaxMotorForce(std::max(motor.maxMotorTorque, 0.0f));
}

// ---- registration ----

namespace {

// Adds the members inherited from Joint2D to the builder of each concrete type, so a new shared
// field needs adding only here.
template <class T>
void jointFields(TypeBuilder<T>& t) {
    t.field("connectedBody", &Joint2D::connectedBody)
        .field("enableCollision", &Joint2D::enableCollision)
        .field("anchor", &Joint2D::anchor)
        .field("connectedAnchor", &Joint2D::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
        .field("breakForce", &Joint2D::breakForce)
        .field("breakTorque", &Joint2D::breakTorque);
}

// These registrars are built during static initialisation. Struct fields such as motor and limits
// need the codecs from physics_codecs.h, so that include must stay above them.
const Registrar<HingeJoint2D> regHinge("HingeJoint2D", [](auto& t) {
    jointFields(t);
    t.field("useMotor", &HingeJoint2D::useMotor)
        .field("motor", &HingeJoint2D::motor)
        .field("useLimits", &HingeJoint2D::useLimits)
        .field("limits", &HingeJoint2D::limits);
});
const Registrar<WheelJoint2D> regWheel("WheelJoint2D", [](auto& t) {
    jointFields(t);
    t.field("suspension", &WheelJoint2D::suspension)
        .field("useMotor", &WheelJoint2D::useMotor)
        .field("motor", &WheelJoint2D::motor);
});
const Registrar<SpringJoint2D> regSpring("SpringJoint2D", [](auto& t) {
    jointFields(t);
    t.field("distance", &SpringJoint2D::distance)
        .field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
        .field("dampingRatio", &SpringJoint2D::dampingRatio)
        .field("frequency", &SpringJoint2D::frequency);
});
const Registrar<DistanceJoint2D> regDistance("DistanceJoint2D", [](auto& t) {
    jointFields(t);
    t.field("distance", &DistanceJoint2D::distance)
        .field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
        .field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
});
const Registrar<FixedJoint2D> regFixed("FixedJoint2D", [](auto& t) {
    jointFields(t);
    t.field("dampingRatio", &FixedJoint2D::dampingRatio).field("frequency", &FixedJoint2D::frequency);
});
const Registrar<SliderJoint2D> regSlider("SliderJoint2D", [](auto& t) {
    jointFields(t);
    t.field("angle", &SliderJoint2D::angle)
        .field("useMotor", &SliderJoint2D::useMotor)
        .field("motor", &SliderJoint2D::motor)
        .field("useLimits", &SliderJoint2D::useLimits)
        .field("limits", &SliderJoint2D::limits);
});

}  // namespace

}  // namespace engine
