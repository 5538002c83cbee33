// Mass is 1 unless set; forces act for one step and use the mass in force at the step.
#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsMassForce : public PhysicsTest {
  protected:
    Rigidbody2D* floating(Vec2 size) {
        Rigidbody2D* rb = dynamicBox("B", {0, 0}, size);
        // Without gravity, a change in velocity comes from the forces the test applies.
        rb->gravityScale = 0;
        return rb;
    }
};

struct SizeCase {
    const char* name;
    Vec2 size;
};
// The two sizes have areas 16 and 0.01. Were mass taken from area at density 1, the same push
// would give 0.0125 and 20 instead of 0.2 for both.
class PhysicsDefaultMass : public PhysicsMassForce, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PhysicsDefaultMass, IsOneWhateverTheSizeAndAForceActsForOneStep) {
    Rigidbody2D* rb = floating(GetParam().size);
    // Builds the Box2D body first, so that the mass can be read and the force meets an existing
    // body.
    step();
    EXPECT_FLOAT_EQ(rb->massInUse(), 1.0f);
    rb->AddForce({10, 0});
    step();
    EXPECT_NEAR(rb->velocity().x, 10 * 0.02f / 1.0f, 1e-5f);
    step(3);  // not applied again
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-5f);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsDefaultMass,
                         ::testing::Values(SizeCase{"Big", {4, 4}}, SizeCase{"Small", {0.1f, 0.1f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsMassForce, MassSetAfterTheForceInTheSameFrameIsTheOneUsed) {
    Rigidbody2D* rb = floating({1, 1});
    step();
    rb->AddForce({10, 0});
    // The force has to be kept as a force until the step. Turned into velocity at the call, with
    // mass 1, it would give 0.2; with the new mass the step gives 10 * 0.02 / 0.01 = 20.
    rb->mass = 0.01f;
    step();
    EXPECT_NEAR(rb->velocity().x, 10 * 0.02f / 0.01f, 1e-3f);
}

TEST_F(PhysicsMassForce, ImpulseChangesVelocityAtOnce) {
    Rigidbody2D* rb = floating({1, 1});
    rb->mass = 2;
    // Brings mass 2 into the body before the impulse, which is divided by it at the call: 4 / 2 =
    // 2, read back with no step in between.
    step();
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
}

TEST_F(PhysicsMassForce, ForceBeforeTheBodyExistsIsKept) {
    Rigidbody2D* rb = floating({1, 1});  // created this frame: the Box2D body comes at the next sync
    rb->AddForce({10, 0});
    step();
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-5f);
}

TEST_F(PhysicsMassForce, ForceAddedInUpdateWaitsForTheNextStep) {
    struct Pusher : Component {
        void Update() override {
            // True in a single frame, so the torque is added once. The second step below runs that
            // frame, and the third is the first fixed step to see the torque.
            if (Time::frameCount() == 2) getComponent<Rigidbody2D>()->AddTorque(1);
        }
    };
    Rigidbody2D* rb = floating({1, 1});
    rb->gameObject().addComponent<Pusher>();
    step();
    step();  // the torque comes after this frame's fixed step
    EXPECT_EQ(rb->angularVelocity(), 0);
    step();
    EXPECT_GT(rb->angularVelocity(), 0);
}

TEST_F(PhysicsMassForce, CentreOfMassChangeKeepsMassAndInertia) {
    Rigidbody2D* rb = floating({2, 1});
    step();
    float inertia = rb->inertia();
    EXPECT_NEAR(inertia, (4 + 1) / 12.0f, 1e-4f);  // the box's shape, scaled to mass 1
    rb->setCenterOfMass({0.5f, 0});
    step();
    EXPECT_FLOAT_EQ(rb->massInUse(), 1.0f);
    // Moving the reference point by 0.5 at mass 1 would add m * d^2 = 0.25 by the parallel axis
    // rule. The inertia is expected to stay at 5 / 12 all the same.
    EXPECT_NEAR(rb->inertia(), inertia, 1e-5f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, rb->position().x + 0.5f, 1e-4f);
    // A force at the new centre turns nothing.
    rb->AddForceAtPosition({0, 10}, rb->worldCenterOfMass());
    step();
    EXPECT_NEAR(rb->angularVelocity(), 0, 1e-3f);
}

TEST_F(PhysicsMassForce, MassChangeScalesTheInertiaWithIt) {
    // The shape's inertia follows the mass in force, so a torque turns a heavier body slower by
    // just that factor, with and without a moved centre of mass.
    Rigidbody2D* rb = floating({2, 1});
    // Drag would take away part of the spin and spoil the 0.1 % comparison below.
    rb->angularDrag = 0;
    step();
    const float unit = rb->inertia();
    struct Case {
        float mass;
        bool movedCentre;
    };
    // All cases run on one body, so each starts by clearing the spin and ends by putting the
    // centre of mass back.
    for (Case c : {Case{4, false}, Case{0.5f, false}, Case{0.1f, true}, Case{2, true}}) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << (c.movedCentre ? " centre moved" : ""));
        rb->mass = c.mass;
        if (c.movedCentre) rb->setCenterOfMass({0.5f, 0.25f});
        rb->setAngularVelocity(0);
        step();
        EXPECT_FLOAT_EQ(rb->massInUse(), c.mass);
        EXPECT_NEAR(rb->inertia(), unit * c.mass, 1e-5f);
        rb->AddTorque(0.01f);
        step();
        // Torque * time / inertia gives radians per second, then degrees. For mass 4 the inertia
        // is 5 / 3, so the result is 0.00012 rad/s, or about 0.0069 deg/s.
        const float expected = 0.01f * 0.02f / (unit * c.mass) * kRad2Deg;
        EXPECT_NEAR(rb->angularVelocity(), expected, expected * 1e-3f);
        rb->resetCenterOfMass();
    }
}

TEST_F(PhysicsMassForce, TorqueOnAFrozenRotationChangesNothing) {
    Rigidbody2D* frozen = floating({1, 1});
    frozen->constraints = RigidbodyConstraints2D::FreezeRotation;
    // An unfrozen twin, far enough away not to touch, shows that the same torque does turn a free
    // box.
    Rigidbody2D* free = dynamicBox("Free", {5, 0}, {1, 1});
    free->gravityScale = 0;
    step();
    frozen->AddTorque(100);
    free->AddTorque(100);
    step(5);
    EXPECT_EQ(frozen->angularVelocity(), 0);
    EXPECT_EQ(frozen->rotation(), 0);
    EXPECT_GT(free->angularVelocity(), 100);
}

TEST_F(PhysicsMassForce, AutoMassComesFromDensityAndArea) {
    Rigidbody2D* rb = floating({2, 3});
    rb->useAutoMass = true;
    rb->gameObject().getComponent<BoxCollider2D>()->density = 2;
    step();
    // Density 2 times area 2 * 3 is 12. Switching auto mass off then has to bring back the default
    // of 1, not keep the 12.
    EXPECT_NEAR(rb->massInUse(), 12, 1e-3f);
    rb->useAutoMass = false;
    step();
    EXPECT_FLOAT_EQ(rb->massInUse(), 1.0f);
}

TEST_F(PhysicsMassForce, ForceAtAPointOffTheCentreTurnsTheBody) {
    Rigidbody2D* rb = floating({1, 1});
    step();
    rb->AddForceAtPosition({0, 10}, {0.5f, 0});  // torque 5
    step();
    // A 1 x 1 box of mass 1 has inertia 1 / 6, so 5 * 0.02 * 6 = 0.6 rad/s, about 34 deg/s.
    // Angular drag keeps its default here, and the 1 % tolerance leaves room for it.
    float expected = 5 * 0.02f / rb->inertia() * kRad2Deg;
    EXPECT_NEAR(rb->angularVelocity(), expected, expected * 0.01f);
}

}  // namespace
}  // namespace physics_test
