// Joints: motors in degrees per second, limits, springs changed at run time, re-creation with the
// same anchors, breaking, and what happens when a joined body goes.
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsJoints : public PhysicsTest {
  protected:
    // A 2 x 0.2 bar with its left end at the origin, hinged there to the world.
    HingeJoint2D* hingedBar(Rigidbody2D*& bar) {
        bar = dynamicBox("Bar", {1, 0}, {2, 0.2f});
        auto* hinge = bar->gameObject().addComponent<HingeJoint2D>();
        hinge->anchor = {-1, 0};
        return hinge;
    }
};

TEST_F(PhysicsJoints, WheelMotorTurnsAtItsSpeedInDegreesPerSecond) {
    GameObject* chassis = object("Chassis", {0, 0});
    chassis->addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    GameObject* wheelObj = object("Wheel", {0, -0.5f});
    auto* wheel = wheelObj->addComponent<Rigidbody2D>();
    wheel->gravityScale = 0;
    wheel->angularDrag = 0;
    wheelObj->addComponent<CircleCollider2D>()->radius = 0.3f;
    auto* joint = chassis->addComponent<WheelJoint2D>();
    joint->connectedBody = wheel;
    joint->anchor = {0, -0.5f};
    joint->useMotor = true;
    joint->motor = {300, 1000};
    step(50);
    EXPECT_NEAR(wheel->angularVelocity(), 300, 0.5f);
    EXPECT_NEAR(joint->jointSpeed(), 300, 0.5f);
    EXPECT_NEAR(wheel->box2dBody()->GetAngularVelocity(), 300 * kPi / 180, 0.01f);
}

// Degrees in, radians only inside: the values Box2D is given, and what they do over one second.
TEST_F(PhysicsJoints, DegreesAtTheApiRadiansInsideBox2D) {
    constexpr float kToRad = kPi / 180;
    // A free body: rotation and angular velocity.
    Rigidbody2D* spinner = dynamicBox("Spinner", {5, 5}, {1, 1});
    spinner->gravityScale = 0;
    spinner->angularDrag = 0;
    spinner->setRotation(30);
    spinner->setAngularVelocity(90);
    step();
    EXPECT_NEAR(spinner->box2dBody()->GetAngularVelocity(), 90 * kToRad, 1e-5f);
    step(49);
    EXPECT_NEAR(spinner->rotation(), 30 + 90, 0.05f);
    EXPECT_NEAR(spinner->box2dBody()->GetAngle(), 120 * kToRad, 1e-3f);
    EXPECT_NEAR(spinner->transform().eulerAngles().z, 120, 0.05f);

    // A hinge: motor speed in deg/s, limits in degrees.
    Rigidbody2D* bar;
    HingeJoint2D* hinge = hingedBar(bar);
    bar->gravityScale = 0;
    bar->angularDrag = 0;
    hinge->useMotor = true;
    hinge->motor = {180, 1000};
    hinge->useLimits = true;
    hinge->limits = {-30, 60};
    step(5);
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->box2dJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_NEAR(revolute->GetMotorSpeed(), 180 * kToRad, 1e-5f);
    EXPECT_NEAR(revolute->GetLowerLimit(), -30 * kToRad, 1e-5f);
    EXPECT_NEAR(revolute->GetUpperLimit(), 60 * kToRad, 1e-5f);
    // The joint turns the world (B) relative to the bar (A): the bar itself turns the other way.
    EXPECT_NEAR(hinge->jointSpeed(), 180, 0.5f);
    EXPECT_NEAR(bar->angularVelocity(), -180, 0.5f);
    step(45);  // 180 deg/s reaches the 60 degree stop after a third of a second
    EXPECT_NEAR(hinge->jointAngle(), 60, 1.0f);
    EXPECT_NEAR(bar->rotation(), -60, 1.0f);
}

// A joint pinned to the world keeps Box2D's no-collision rule between its two bodies only: the
// pinned body still lands on collider-only objects and enters trigger zones.
TEST_F(PhysicsJoints, AJointPinnedToTheWorldStillMeetsStaticColliders) {
    struct Case {
        const char* name;
        bool enableCollision;
    };
    for (Case c : {Case{"no collision with the connected body", false}, Case{"collision on", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* floor = staticBox("Floor", {2, -1}, {1, 0.5f});  // under the bar's right end
        auto* zoneLog = staticBox("Zone", {0, 0}, {1, 1}, true)->addComponent<ContactLog>();
        Rigidbody2D* bar;
        HingeJoint2D* hinge = hingedBar(bar);
        hinge->enableCollision = c.enableCollision;
        step(100);
        EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
        // Resting on the floor's top (y -0.75) instead of hanging straight down.
        b2Vec2 tip = bar->box2dBody()->GetWorldPoint({1, 0});
        EXPECT_GT(tip.y, -0.9f);
        EXPECT_GT(bar->rotation(), -30.0f);
        EXPECT_GE(bar->contactCount(), 1);
        Destroy(&bar->gameObject());
        Destroy(floor);
        Destroy(&zoneLog->gameObject());
        step();
    }
    // Between two jointed bodies the rule still holds: a hinged flap passes through its door.
    Rigidbody2D* door = dynamicBox("Door", {0, 3}, {2, 2});
    door->bodyType = RigidbodyType2D::Static;
    Rigidbody2D* flap = dynamicBox("Flap", {0, 3}, {1, 1});
    auto* pin = flap->gameObject().addComponent<HingeJoint2D>();
    pin->connectedBody = door;
    pin->anchor = {0, 0};
    auto* flapLog = flap->gameObject().addComponent<ContactLog>();
    step(5);
    EXPECT_EQ(flapLog->countPhase("Enter"), 0);
    EXPECT_NEAR(flap->position().y, 3, 1e-3f);
}

TEST_F(PhysicsJoints, HingeLimitHolds) {
    Rigidbody2D* bar;
    HingeJoint2D* hinge = hingedBar(bar);
    hinge->useLimits = true;
    hinge->limits = {-45, 45};
    float lowest = 0;
    for (int i = 0; i < 150; ++i) {
        step();
        lowest = std::min(lowest, bar->rotation());
    }
    EXPECT_GT(lowest, -47.0f);                // never swung past the limit
    EXPECT_NEAR(bar->rotation(), -45, 2.0f);  // resting on it
    EXPECT_NEAR(std::fabs(hinge->jointAngle()), 45, 2.0f);
    // The pin stays at the origin.
    b2Vec2 pin = bar->box2dBody()->GetWorldPoint({-1, 0});
    EXPECT_NEAR(pin.Length(), 0, 0.01f);
}

TEST_F(PhysicsJoints, SpringFrequencyChangedAtRunTimeStiffensIt) {
    // A 1 kg weight hanging from the world; with one body static, Box2D's stiffness is
    // m * (2 pi f)^2, so the sag under gravity is g / (2 pi f)^2.
    Rigidbody2D* weight = dynamicBox("Weight", {0, -1}, {0.2f, 0.2f});
    auto* spring = weight->gameObject().addComponent<SpringJoint2D>();
    spring->connectedAnchor = {0, 0};
    spring->autoConfigureConnectedAnchor = false;
    spring->autoConfigureDistance = false;
    spring->distance = 1;
    spring->dampingRatio = 1;
    spring->frequency = 1;
    auto sag = [&] { return -weight->position().y - 1; };
    auto expected = [](float f) { return 9.81f / ((2 * kPi * f) * (2 * kPi * f)); };
    step(200);
    EXPECT_NEAR(sag(), expected(1), expected(1) * 0.1f);
    spring->frequency = 7;
    step(100);
    EXPECT_NEAR(sag(), expected(7), 0.01f);
    EXPECT_EQ(physics().jointCount(), 1u);  // changed in place
}

TEST_F(PhysicsJoints, DisableThenEnableKeepsTheAnchors) {
    Rigidbody2D* bar;
    HingeJoint2D* hinge = hingedBar(bar);
    step();
    ASSERT_EQ(physics().jointCount(), 1u);
    Vec2 connected = hinge->connectedAnchor;  // the world point of the pin, found when first built
    EXPECT_NEAR(connected.x, 0, 1e-4f);
    EXPECT_NEAR(connected.y, 0, 1e-4f);

    hinge->setEnabled(false);
    step(10);  // falls freely
    EXPECT_EQ(physics().jointCount(), 0u);
    EXPECT_LT(bar->position().y, -0.1f);

    hinge->setEnabled(true);
    step(30);
    EXPECT_EQ(physics().jointCount(), 1u);
    EXPECT_EQ(hinge->connectedAnchor, connected);
    b2Vec2 pin = bar->box2dBody()->GetWorldPoint({-1, 0});
    EXPECT_NEAR(pin.Length(), 0, 0.05f);  // pulled back to the same pin
}

struct BreakCase {
    const char* name;
    float breakForce, breakTorque;
    Vec2 anchor;  // on a 1 kg box at the origin, welded to the world
    bool breaks;
};
class PhysicsJointBreak : public PhysicsJoints, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PhysicsJointBreak, LoadOverTheLimitBreaksAndDestroysTheJoint) {
    // Holding the box costs about m g = 9.81 N, and m g d of torque at an anchor d to the side.
    const BreakCase& bc = GetParam();
    Rigidbody2D* box = dynamicBox("Box", {0, 0}, {0.5f, 0.5f});
    auto* weld = box->gameObject().addComponent<FixedJoint2D>();
    weld->anchor = bc.anchor;
    weld->breakForce = bc.breakForce;
    weld->breakTorque = bc.breakTorque;
    Handle<FixedJoint2D> handle(weld);
    step(50);
    EXPECT_EQ(!handle, bc.breaks);
    EXPECT_EQ(physics().jointCount(), bc.breaks ? 0u : 1u);
    if (bc.breaks) {
        EXPECT_LT(box->position().y, -1.0f);
    } else {
        EXPECT_NEAR(box->position().y, 0, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsJointBreak,
                         ::testing::Values(BreakCase{"ForceOver", 5, kUnbreakable, {0, 0}, true},
                                           BreakCase{"ForceUnder", 20, kUnbreakable, {0, 0}, false},
                                           BreakCase{"TorqueOver", kUnbreakable, 5, {1, 0}, true},
                                           BreakCase{"TorqueUnder", kUnbreakable, 20, {1, 0}, false},
                                           BreakCase{
                                               "Unbreakable", kUnbreakable, kUnbreakable, {1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsJoints, DestroyedBodyTakesItsJointsAndTheJointDoesNotPinToTheWorld) {
    Rigidbody2D* a = dynamicBox("A", {0, 0}, {0.5f, 0.5f});
    Rigidbody2D* b = dynamicBox("B", {1, 0}, {0.5f, 0.5f});
    a->gravityScale = b->gravityScale = 0;
    auto* joint = a->gameObject().addComponent<DistanceJoint2D>();
    joint->connectedBody = b;
    step();
    EXPECT_EQ(physics().jointCount(), 1u);
    EXPECT_NEAR(joint->distance, 1, 1e-4f);  // configured from the bodies
    Destroy(b);
    step(3);
    EXPECT_EQ(physics().jointCount(), 0u);
    EXPECT_FALSE(joint->inWorld());
}

TEST_F(PhysicsJoints, SliderMovesAlongItsAxisWithinLimits) {
    GameObject* base = object("Base", {0, 0});
    base->addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    Rigidbody2D* carriage = dynamicBox("Carriage", {0, 0}, {0.5f, 0.5f});
    auto* slider = base->addComponent<SliderJoint2D>();
    slider->connectedBody = carriage;
    slider->angle = 90;  // vertical
    slider->useLimits = true;
    slider->limits = {-1, 0};
    step(100);
    EXPECT_NEAR(carriage->position().x, 0, 1e-3f);
    EXPECT_NEAR(carriage->position().y, -1, 0.02f);  // slid down to the lower limit
    EXPECT_NEAR(slider->jointTranslation(), -1, 0.02f);
}

}  // namespace
}  // namespace physics_test
