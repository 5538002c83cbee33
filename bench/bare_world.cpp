/*
 * Copies a live Box2D world into a new one that can be stepped without the game's code around it.
 * The world's settings come first, then the game's layers are turned into filter bits, then each
 * body is made with its fixtures and mass, and the joints come last because they need the copies
 * of both their bodies. What the copy cannot express does not stop it but is noted as text in the
 * result, to be read before its figures are compared with the game's. The game's world is only
 * read, and the result owns its own.
 */
#include "bench/bare_world.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/data/project.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"

namespace bench {

namespace {

// Box2D category bits for the game's layers in use: each layer a bit, its mask the layers it
// collides with. Box2D has 16 bits; a world with more layers in use is filtered approximately.
struct LayerBits {
    // From a layer's number to its single bit; layers beyond the sixteenth met have no entry.
    std::map<int, uint16_t> category;
    std::map<int, uint16_t> mask;
};

// Bits are given in the order layers are met on the fixtures, not by layer number. If layers 0, 8
// and 9 are met in that order they get 1, 2 and 4, and if 8 collides with 0 and 9 its mask is 1 |
// 4 = 5.
LayerBits layerBits(const b2World& game, std::string& inexact) {
    std::vector<int> layers;
    for (const b2Body* b = game.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (const engine::Collider2D* c = engine::PhysicsSystem::colliderOf(f)) {
                const int layer = c->gameObject().layer();
                if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
            }
    // Layers cut off here get no bit, so filterOf leaves their fixtures with Box2D's default
    // filter. The note is assigned, not appended, because it is the first one rebuildBare can
    // collect.
    if (layers.size() > 16) {
        inexact = "more than 16 layers in use";
        layers.resize(16);
    }
    LayerBits bits;
    for (size_t i = 0; i < layers.size(); ++i) bits.category[layers[i]] = static_cast<uint16_t>(1u << i);
    const auto& project = engine::ProjectData::instance();
    // Each pair is asked in both orders, and each layer against itself, because Box2D lets two
    // fixtures meet only when each one's mask holds the other's category.
    for (int a : layers)
        for (int b : layers)
            if (project.layersCollide(a, b)) bits.mask[a] |= bits.category[b];
    return bits;
}

// The group index stays at its default of 0, so the category and mask bits alone decide.
b2Filter filterOf(const b2Fixture& f, const LayerBits& bits) {
    b2Filter filter;
    const engine::Collider2D* c = engine::PhysicsSystem::colliderOf(&f);
    if (!c) return filter;  // the game's filter lets unowned fixtures meet everything
    const int layer = c->gameObject().layer();
    if (auto it = bits.category.find(layer); it != bits.category.end()) {
        filter.categoryBits = it->second;
        filter.maskBits = bits.mask.at(layer);
    }
    return filter;
}

// Pairs the game keeps apart one by one cannot be expressed in filter bits.
bool anyIgnoredPair(engine::PhysicsSystem& physics) {
    std::vector<const engine::Collider2D*> colliders;
    for (const b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (const engine::Collider2D* c = engine::PhysicsSystem::colliderOf(f)) colliders.push_back(c);
    // Compares pairs until one is found, n(n-1)/2 at worst: 200 entries take 19,900 checks. That
    // is spent while rebuilding and is no part of a step.
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j)
            if (physics.isIgnored(*colliders[i], *colliders[j])) return true;
    return false;
}

// Carries over the body's settings and motion but no user data, so the copy does not point back
// into the game's objects. Fixtures and mass are added by rebuildBare.
b2Body* copyBody(b2World& bare, const b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.allowSleep = b.IsSleepingAllowed();
    // The default is awake; without this, bodies at rest in the game would start out as work for
    // the solver.
    def.awake = b.IsAwake();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.enabled = b.IsEnabled();
    def.gravityScale = b.GetGravityScale();
    return bare.CreateBody(&def);
}

// The joint types the engine makes; false for any other.
bool copyJoint(b2World& bare, const b2Joint& j, b2Body* a, b2Body* b) {
    // The type tag makes each downcast below valid. Stored values are copied field by field
    // instead of calling Initialize, which would derive anchors and reference angles from the
    // present pose. Both bodies must already belong to the bare world.
    switch (j.GetType()) {
        case e_revoluteJoint: {
            const auto& r = static_cast<const b2RevoluteJoint&>(j);
            b2RevoluteJointDef d;
            d.localAnchorA = r.GetLocalAnchorA();
            d.localAnchorB = r.GetLocalAnchorB();
            // With the bodies now 0.3 rad away from the joint's zero, a reference taken afresh
            // would move both limits by 0.3.
            d.referenceAngle = r.GetReferenceAngle();
            d.enableLimit = r.IsLimitEnabled();
            d.lowerAngle = r.GetLowerLimit();
            d.upperAngle = r.GetUpperLimit();
            d.enableMotor = r.IsMotorEnabled();
            d.motorSpeed = r.GetMotorSpeed();
            d.maxMotorTorque = r.GetMaxMotorTorque();
            // The default is false, which would drop contacts between joined bodies where the game
            // allows them.
            d.bodyA = a, d.bodyB = b, d.collideConnected = j.GetCollideConnected();
            bare.CreateJoint(&d);
            return true;
        }
        case e_wheelJoint: {
            const auto& w = static_cast<const b2WheelJoint&>(j);
            b2WheelJointDef d;
            d.localAnchorA = w.GetLocalAnchorA();
            d.localAnchorB = w.GetLocalAnchorB();
            d.localAxisA = w.GetLocalAxisA();
            d.enableLimit = w.IsLimitEnabled();
            d.lowerTranslation = w.GetLowerLimit();
            d.upperTranslation = w.GetUpperLimit();
            d.enableMotor = w.IsMotorEnabled();
            d.motorSpeed = w.GetMotorSpeed();
            d.maxMotorTorque = w.GetMaxMotorTorque();
            // These are the spring's final values, not a frequency and a damping ratio, so no
            // masses are needed to convert them.
            d.stiffness = w.GetStiffness();
            d.damping = w.GetDamping();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j.GetCollideConnected();
            bare.CreateJoint(&d);
            return true;
        }
        case e_distanceJoint: {
            const auto& s = static_cast<const b2DistanceJoint&>(j);
            b2DistanceJointDef d;
            d.localAnchorA = s.GetLocalAnchorA();
            d.localAnchorB = s.GetLocalAnchorB();
            // The rest length and its bounds are separate: with length 1 and bounds 0.5 and 2, the
            // spring works about 1 and the stops act at 0.5 and 2.
            d.length = s.GetLength();
            d.minLength = s.GetMinLength();
            d.maxLength = s.GetMaxLength();
            d.stiffness = s.GetStiffness();
            d.damping = s.GetDamping();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j.GetCollideConnected();
            bare.CreateJoint(&d);
            return true;
        }
        case e_weldJoint: {
            const auto& w = static_cast<const b2WeldJoint&>(j);
            b2WeldJointDef d;
            d.localAnchorA = w.GetLocalAnchorA();
            d.localAnchorB = w.GetLocalAnchorB();
            d.referenceAngle = w.GetReferenceAngle();
            // Zero stiffness means a rigid weld in Box2D, so a soft weld would turn rigid if this
            // were left out.
            d.stiffness = w.GetStiffness();
            d.damping = w.GetDamping();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j.GetCollideConnected();
            bare.CreateJoint(&d);
            return true;
        }
        case e_prismaticJoint: {
            const auto& p = static_cast<const b2PrismaticJoint&>(j);
            b2PrismaticJointDef d;
            d.localAnchorA = p.GetLocalAnchorA();
            d.localAnchorB = p.GetLocalAnchorB();
            // The axis is in body A's frame, so it follows the copied body's angle and needs no
            // conversion.
            d.localAxisA = p.GetLocalAxisA();
            d.referenceAngle = p.GetReferenceAngle();
            d.enableLimit = p.IsLimitEnabled();
            d.lowerTranslation = p.GetLowerLimit();
            d.upperTranslation = p.GetUpperLimit();
            d.enableMotor = p.IsMotorEnabled();
            d.motorSpeed = p.GetMotorSpeed();
            d.maxMotorForce = p.GetMaxMotorForce();
            d.bodyA = a, d.bodyB = b, d.collideConnected = j.GetCollideConnected();
            bare.CreateJoint(&d);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// The const covers the pointer, not the world behind it: each call moves the world on, so repeated
// steps measure successive states.
void BareWorld::step(float dt) const {
    world->Step(dt, engine::Physics2D::velocityIterations, engine::Physics2D::positionIterations);
}

BareWorld rebuildBare(engine::PhysicsSystem& physics) {
    b2World& game = physics.world();
    BareWorld out;
    out.world = std::make_unique<b2World>(game.GetGravity());
    b2World& bare = *out.world;
    // Contacts and their stored impulses are not copied; the bare world finds its own contacts
    // when it is first stepped.
    bare.SetAllowSleeping(game.GetAllowSleeping());
    bare.SetWarmStarting(game.GetWarmStarting());
    bare.SetContinuousPhysics(game.GetContinuousPhysics());
    bare.SetSubStepping(game.GetSubStepping());

    const LayerBits bits = layerBits(game, out.inexact);
    if (anyIgnoredPair(physics))
        out.inexact += (out.inexact.empty() ? "" : "; ") + std::string("ignored pairs");

    std::unordered_map<const b2Body*, b2Body*> copyOf;
    // Box2D puts a new body at the head of its list, so the copy holds the bodies in the reverse
    // order.
    for (const b2Body* b = game.GetBodyList(); b; b = b->GetNext()) {
        b2Body* copy = copyBody(bare, *b);
        copyOf[b] = copy;
        ++out.bodies;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef def;
            // CreateFixture clones the shape, so the game's own can be passed and stays with the
            // game.
            def.shape = f->GetShape();
            def.friction = f->GetFriction();
            def.restitution = f->GetRestitution();
            def.restitutionThreshold = f->GetRestitutionThreshold();
            def.density = f->GetDensity();
            def.isSensor = f->IsSensor();
            def.filter = filterOf(*f, bits);
            copy->CreateFixture(&def);
            ++out.fixtures;
        }
        // This has to follow the last fixture, since CreateFixture works the mass out again from
        // the densities and would overwrite it. Bodies that are not dynamic are skipped, as Box2D
        // ignores a mass set on them.
        if (b->GetType() == b2_dynamicBody) {  // the game's own masses, not the fixtures' densities
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
        }
    }
    for (b2Joint* j = game.GetJointList(); j; j = j->GetNext()) {
        // Every body was entered in the map above, so at() finds both ends.
        const bool copied = copyJoint(bare, *j, copyOf.at(j->GetBodyA()), copyOf.at(j->GetBodyB()));
        // Each joint left out adds its own note, so two of them show the phrase twice, parted by
        // "; ".
        if (copied)
            ++out.joints;
        else
            out.inexact += (out.inexact.empty() ? "" : "; ") + std::string("a joint type not copied");
    }
    return out;
}

}  // namespace bench
