// Frozen axes hold against gravity and impacts; deactivation takes bodies out and back.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Steps bodies through changes of constraints, activity and type, and checks position, velocity
// and world counts after each. The freeze table hits one box with gravity and a thrown ball; the
// other tests switch a single body at run time. Changes written to a component or transform are
// picked up by the next step, so each check comes after a step() and starting values are read just
// before it.
class PhysicsConstraints : public PhysicsTest {};

struct FreezeCase {
    const char* name;
    RigidbodyConstraints2D constraints;
    bool xHeld, yHeld, rotationHeld;
};
class PhysicsFreezeTable : public PhysicsConstraints, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(PhysicsFreezeTable, FrozenAxesHoldUnderGravityAndASideImpact) {
    const FreezeCase& fc = GetParam();
    Rigidbody2D* box = dynamicBox("Box", {0, 2}, {1, 1});
    box->constraints = fc.constraints;
    // A ball thrown at the box's upper half: pushes it sideways and turns it.
    GameObject* ballObj = object("Ball", {-2, 2.35f});
    auto* ball = ballObj->addComponent<Rigidbody2D>();
    ballObj->addComponent<CircleCollider2D>()->radius = 0.2f;
    // The ball's front has 1.3 units to cover to the box's left face at -0.5, about 0.11 s at
    // speed 12, so it hits around the sixth of the 20 steps. Even if the box is held while the
    // ball drops, it strikes above the centre and gives a turn.
    ball->setVelocity({12, 0});
    step(20);

    Vec2 p = box->position();
    // Comparing the two booleans checks both directions: a frozen axis must hold, and a free one
    // must really have moved, or the row would prove nothing.
    EXPECT_EQ(std::fabs(p.x) < 1e-4f, fc.xHeld) << "x " << p.x;
    EXPECT_EQ(std::fabs(p.y - 2) < 1e-4f, fc.yHeld) << "y " << p.y;
    EXPECT_EQ(std::fabs(box->rotation()) < 1e-3f, fc.rotationHeld) << "rotation " << box->rotation();
    EXPECT_NEAR(box->transform().position().x, p.x, 1e-5f);
    EXPECT_NEAR(box->transform().position().y, p.y, 1e-5f);

    // Cleared: the body falls at once.
    box->constraints = RigidbodyConstraints2D::None;
    float y = box->position().y;
    step();
    EXPECT_LT(box->velocity().y, 0);
    EXPECT_LT(box->position().y, y);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsFreezeTable,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints2D::None, false, false, false},
                      FreezeCase{"X", RigidbodyConstraints2D::FreezePositionX, true, false, false},
                      FreezeCase{"Y", RigidbodyConstraints2D::FreezePositionY, false, true, false},
                      FreezeCase{"Rotation", RigidbodyConstraints2D::FreezeRotation, false, false, true},
                      FreezeCase{"Position", RigidbodyConstraints2D::FreezePosition, true, true, false},
                      FreezeCase{"All", RigidbodyConstraints2D::FreezeAll, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsConstraints, DeactivationTakesTheBodyOutAndReactivationRestoresItWithItsVelocity) {
    staticBox("Zone", {20, 0}, {2, 2}, true)->addComponent<ContactLog>();
    Rigidbody2D* rb = dynamicBox("Mover", {0, 0}, {1, 1});
    rb->gravityScale = 0;
    rb->setVelocity({2, 0});
    step(5);
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().fixtureCount(), 2u);

    rb->gameObject().setActive(false);
    step();
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().fixtureCount(), 1u);
    EXPECT_FALSE(rb->inWorld());
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);  // kept while out of the world

    // The move is made while the body is out of the world, so reactivation has to start from the
    // transform. One step at the kept velocity then gives 5 + 2 * 0.02 = 5.04.
    rb->transform().setPosition({5, 5, 0});
    rb->gameObject().setActive(true);
    step();
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_NEAR(rb->position().x, 5 + 2 * 0.02f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
}

TEST_F(PhysicsConstraints, KinematicMovePositionArrivesInOneStepAndPushes) {
    Rigidbody2D* pusher = dynamicBox("Pusher", {0, 0}, {1, 1});
    pusher->bodyType = RigidbodyType2D::Kinematic;
    Rigidbody2D* crate = dynamicBox("Crate", {1.3f, 0}, {0.5f, 0.5f});
    crate->gravityScale = 0;
    step();
    for (int i = 1; i <= 10; ++i) {
        // Each call asks for 0.1 units in one 0.02 s step, a speed of 5. The pusher's right face
        // goes from 0.5 to 1.5 and meets the crate's left face at 1.05 on the way.
        pusher->MovePosition({0.1f * i, 0});
        step();
        EXPECT_NEAR(pusher->position().x, 0.1f * i, 1e-5f);
    }
    EXPECT_EQ(pusher->velocity().x, 0);    // the move's velocity lasts one step
    EXPECT_GT(crate->position().x, 1.3f);  // pushed on the way
    pusher->MoveRotation(90);
    step();
    EXPECT_NEAR(pusher->rotation(), 90, 1e-3f);
    EXPECT_NEAR(pusher->transform().eulerAngles().z, 90, 1e-2f);
}

TEST_F(PhysicsConstraints, BodyTypeSwitchesAtRunTime) {
    Rigidbody2D* rb = dynamicBox("B", {0, 0}, {1, 1});
    step(5);
    EXPECT_LT(rb->velocity().y, 0);
    rb->bodyType = RigidbodyType2D::Static;
    step();
    // Read after the step that applies the switch, so the five steps that follow must leave it
    // exactly unchanged.
    float y = rb->position().y;
    step(5);
    EXPECT_EQ(rb->position().y, y);
    rb->bodyType = RigidbodyType2D::Dynamic;
    step();
    EXPECT_FLOAT_EQ(rb->massInUse(), 1.0f);
    EXPECT_LT(rb->position().y, y);
}

}  // namespace
}  // namespace physics_test
