// Same input, same result: two runs of one scene end bit-identical. Repeated builds and teardowns
// leave no bodies, fixtures or joints behind.
#include <cstring>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// A stack, a motor car, a trigger, a conveyor; returns every body's final pose.
std::vector<float> runScene() {
    // Each call builds its own runtime, so the second run does not continue from where the first
    // one stopped.
    Runtime rt;
    installPhysics(rt);
    GameObject* ground = CreateObject("Ground");
    auto* floor = ground->addComponent<BoxCollider2D>();
    floor->size = {60, 1};
    ground->addComponent<SurfaceEffector2D>()->speed = 1;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 8; ++i) {
        GameObject* o = CreateObject("Crate");
        // The floor's top is at y 0.5, so crate 0 starts just touching it and each later crate
        // starts 0.05 above the one below. The 0.1 shift leans the stack: crate 7 starts at x 3.7,
        // y 8.35.
        o->transform().setPosition({3 + 0.1f * i, 1 + 1.05f * i, 0});
        bodies.push_back(o->addComponent<Rigidbody2D>());
        o->addComponent<BoxCollider2D>()->size = {1, 1};
    }
    GameObject* car = CreateObject("Car");
    car->transform().setPosition({-5, 1.5f, 0});
    bodies.push_back(car->addComponent<Rigidbody2D>());
    car->addComponent<BoxCollider2D>()->size = {2, 0.5f};
    for (float x : {-0.8f, 0.8f}) {
        GameObject* w = CreateObject("Wheel", car);
        w->transform().setLocalPosition({x, -0.5f, 0});
        auto* wheel = w->addComponent<Rigidbody2D>();
        bodies.push_back(wheel);
        w->addComponent<CircleCollider2D>()->radius = 0.3f;
        auto* j = car->addComponent<WheelJoint2D>();
        j->connectedBody = wheel;
        j->anchor = {x, -0.5f};
        j->useMotor = true;
        // A negative speed turns the wheels clockwise, which rolls the car to the right.
        j->motor = {-400, 20};
    }
    GameObject* zone = CreateObject("Zone");
    zone->transform().setPosition({0, 2, 0});
    auto* zb = zone->addComponent<BoxCollider2D>();
    zb->size = {2, 4};
    zb->isTrigger = true;
    for (int i = 0; i < 300; ++i) rt.frame(0.02f);
    std::vector<float> out;
    for (Rigidbody2D* rb : bodies) {
        out.push_back(rb->position().x);
        out.push_back(rb->position().y);
        out.push_back(rb->rotation());
    }
    return out;
}

TEST(PhysicsDeterminism, TwoRunsEndBitIdentical) {
    std::vector<float> a = runScene();
    std::vector<float> b = runScene();
    // Has to end the test on a mismatch, because memcmp below reads a.size() floats from both
    // buffers.
    ASSERT_EQ(a.size(), b.size());
    // Compares bits, not values: a difference in the last digit fails, and so would 0 against -0.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // The eight crates fill indices 0 to 23 with three floats each, so index 24 is the car's x.
    EXPECT_GT(a[24], -4.0f);  // the scene did something: the car drove right from -5
}

class PhysicsSoak : public PhysicsTest {};

TEST_F(PhysicsSoak, BuildAndTearDownLeaveNothingBehind) {
    staticBox("Ground", {0, 0}, {40, 1});
    for (int round = 0; round < 5; ++round) {
        GameObject* root = CreateObject("Round");
        for (int i = 0; i < 10; ++i) {
            Rigidbody2D* a = dynamicBox("A", {i * 2.0f, 2}, {0.5f, 0.5f}, root);
            Rigidbody2D* b = dynamicBox("B", {i * 2.0f, 3}, {0.5f, 0.5f}, root);
            auto* j = a->gameObject().addComponent<HingeJoint2D>();
            j->connectedBody = b;
            addBox(object("Part", {0, 0.5f}, &b->gameObject()), {0.2f, 0.2f}, true);
        }
        step(20);
        EXPECT_EQ(physics().bodyCount(), 20u);
        // Each of the ten pairs has three colliders (A, B and the Part under B) and Ground adds
        // one: 10 * 3 + 1 = 31. Part has no Rigidbody2D, so the bodies stay at 20.
        EXPECT_EQ(physics().fixtureCount(), 31u);
        EXPECT_EQ(physics().jointCount(), 10u);
        Destroy(root);
        step();
        // Ground lies outside root and survives each round. Its collider is the one fixture left,
        // while the static body that carries it is not part of bodyCount.
        EXPECT_EQ(physics().bodyCount(), 0u);
        EXPECT_EQ(physics().fixtureCount(), 1u);
        EXPECT_EQ(physics().jointCount(), 0u);
        EXPECT_EQ(physics().touchingPairCount(), 0u);
    }
}

}  // namespace
}  // namespace physics_test
