// Effectors: conveyor speed, area push, buoyancy, one push per body.
#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsEffectors : public PhysicsTest {};

// Keeps the names of the bodies and colliders it is handed, step by step.
class ContactRecorder : public Effector2D {
  public:
    std::vector<std::vector<std::string>> steps;
    void applyEffect(const std::vector<EffectorContact>& contacts, float) override {
        auto& names = steps.emplace_back();
        for (const EffectorContact& c : contacts) names.push_back(c.body->name() + "/" + c.collider->name());
    }
};

TEST_F(PhysicsEffectors, SurfaceSpeedBringsARestingBoxToThatSpeedAndZeroStopsIt) {
    GameObject* belt = staticBox("Belt", {0, 0}, {40, 0.5f});
    auto* surface = belt->addComponent<SurfaceEffector2D>();
    surface->speed = 2;
    Rigidbody2D* box = dynamicBox("Box", {0, 0.75f}, {1, 1});
    step(100);
    EXPECT_NEAR(box->velocity().x, 2, 0.05f);
    EXPECT_NEAR(box->position().y, 0.75f, 0.03f);  // carried, not lifted or sunk
    surface->speed = 0;
    step(100);
    EXPECT_NEAR(box->velocity().x, 0, 0.05f);
}

TEST_F(PhysicsEffectors, AreaForcePushesAndZeroStopsThePush) {
    GameObject* zone = staticBox("Zone", {0, 0}, {20, 20}, true);
    auto* area = zone->addComponent<AreaEffector2D>();
    area->forceAngle = 90;
    area->forceMagnitude = 3.5f;
    Rigidbody2D* box = dynamicBox("Box", {0, 0}, {1, 1});
    box->gravityScale = 0;
    step(2);  // the overlap is known after the first step
    float v0 = box->velocity().y;
    step(10);
    EXPECT_NEAR(box->velocity().y - v0, 10 * 3.5f * 0.02f, 1e-3f);
    area->forceMagnitude = 0;
    float v1 = box->velocity().y;
    step(10);
    EXPECT_NEAR(box->velocity().y, v1, 1e-5f);
}

TEST_F(PhysicsEffectors, OneBodyWithTwoCollidersIsPushedOnce) {
    GameObject* zone = staticBox("Zone", {0, 0}, {20, 20}, true);
    auto* area = zone->addComponent<AreaEffector2D>();
    area->useGlobalAngle = true;
    area->forceAngle = 0;
    area->forceMagnitude = 3.5f;
    Rigidbody2D* body = dynamicBox("Body", {0, 0}, {1, 1});
    body->gravityScale = 0;
    addBox(object("Second", {1, 0}, &body->gameObject()), {1, 1});
    step(2);
    float v0 = body->velocity().x;
    step(10);
    EXPECT_NEAR(body->velocity().x - v0, 10 * 3.5f * 0.02f, 1e-3f);
}

TEST_F(PhysicsEffectors, BuoyancySettlesABoxByDensity) {
    // Mass 1, area 4: floating needs 1 / density of area under water.
    GameObject* water = staticBox("Water", {0, -5}, {20, 10}, true);  // surface at y 0
    auto* fluid = water->addComponent<BuoyancyEffector2D>();
    fluid->surfaceLevel = 5;
    fluid->density = 0.5f;
    fluid->linearDrag = 3;
    Rigidbody2D* box = dynamicBox("Box", {0, 1.5f}, {2, 2});
    box->constraints = RigidbodyConstraints2D::FreezeRotation;
    step(500);
    EXPECT_NEAR(box->position().y, 0, 0.05f);  // half of its 2 units under the surface
    EXPECT_NEAR(box->velocity().y, 0, 0.05f);
}

TEST_F(PhysicsEffectors, BuoyancyCountsABodyWithTwoCollidersOnce) {
    GameObject* water = staticBox("Water", {0, -5}, {20, 10}, true);
    auto* fluid = water->addComponent<BuoyancyEffector2D>();
    fluid->surfaceLevel = 5;
    fluid->density = 0.5f;
    fluid->linearDrag = 3;
    // Two 1 x 2 halves side by side: the same 2 x 2 float as one box.
    Rigidbody2D* body = dynamicBox("Raft", {0, 1.5f}, {1, 2});
    body->gameObject().getComponent<BoxCollider2D>()->offset = {-0.5f, 0};
    addBox(object("Half", {0.5f, 0}, &body->gameObject()), {1, 2});
    body->constraints = RigidbodyConstraints2D::FreezeRotation;
    step(500);
    EXPECT_NEAR(body->position().y, 0, 0.05f);
}

TEST_F(PhysicsEffectors, ConstantForceActsEveryStep) {
    Rigidbody2D* rb = dynamicBox("Rocket", {0, 0}, {1, 1});
    rb->gravityScale = 0;
    rb->gameObject().addComponent<ConstantForce2D>()->force = {2, 0};
    step(10);
    EXPECT_NEAR(rb->velocity().x, 10 * 2 * 0.02f, 1e-4f);
}

TEST_F(PhysicsEffectors, EachEffectorOfAnObjectGetsEveryTouchingBodyOnceInPairOrder) {
    GameObject* zone = staticBox("Zone", {0, 0}, {20, 20}, true);
    auto* first = zone->addComponent<ContactRecorder>();
    auto* second = zone->addComponent<ContactRecorder>();
    auto* off = zone->addComponent<ContactRecorder>();
    off->setEnabled(false);
    // Three bodies of two colliders each, the second collider on a child; and a static box, which
    // no effector acts on.
    for (const char* name : {"A", "B", "C"}) {
        Rigidbody2D* body = dynamicBox(name, {0, 0}, {1, 1});
        body->gravityScale = 0;
        addBox(object(std::string(name) + "2", {0.5f, 0}, &body->gameObject()), {1, 1});
    }
    staticBox("Wall", {1, 1}, {1, 1});
    step(3);
    ASSERT_EQ(first->steps.size(), 2u);  // none before the first step found the pairs
    const std::vector<std::string> expected = {"A/A", "B/B", "C/C"};
    for (const auto& names : first->steps) EXPECT_EQ(names, expected);
    EXPECT_EQ(second->steps, first->steps);
    EXPECT_TRUE(off->steps.empty());
}

}  // namespace
}  // namespace physics_test
