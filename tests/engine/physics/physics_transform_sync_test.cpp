// Transforms written by code (directly, through a parent, per axis, by scale) move the bodies and
// fixtures before the next step; bodies write their poses back after it.
#include <algorithm>
#include <cmath>

#include "engine/tween/install.h"
#include "engine/tween/tweens.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsTransformSync : public PhysicsTest {};

// Raises its object's local y from `from` to `to` over `duration`, in-out-quad, in the fixed step
// (as a fixed-step tween does).
class LiftMover : public Component {
  public:
    float from = 0, to = 4.14f, duration = 6, elapsed = 0;
    bool running = false;
    void FixedUpdate() override {
        if (!running) return;
        elapsed = std::min(elapsed + Time::deltaTime(), duration);
        float u = elapsed / duration;
        float e = u < 0.5f ? 2 * u * u : 1 - (-2 * u + 2) * (-2 * u + 2) / 2;
        Vec3 p = transform().localPosition();
        p.y = from + (to - from) * e;
        transform().setLocalPosition(p);
    }
};

// Moves its object along x by `dx` every fixed step.
class SlideMover : public Component {
  public:
    float dx = 0.1f;
    void FixedUpdate() override { transform().translate({dx, 0, 0}, Space::World); }
};

TEST_F(PhysicsTransformSync, BrakedCarRidesARaisedPlatform) {
    GameObject* platform = staticBox("Platform", {0, 0}, {8, 0.5f});  // top at 0.25
    auto* lift = platform->addComponent<LiftMover>();
    Rigidbody2D* car = dynamicBox("Car", {0, 1.05f}, {2, 0.4f}, platform);
    for (float x : {-0.7f, 0.7f}) {
        GameObject* w = object("Wheel", {x, -0.5f}, &car->gameObject());
        auto* wheel = w->addComponent<Rigidbody2D>();
        w->addComponent<CircleCollider2D>()->radius = 0.3f;
        auto* joint = car->gameObject().addComponent<WheelJoint2D>();
        joint->connectedBody = wheel;
        joint->anchor = {x, -0.5f};
        joint->suspension.frequency = 4;
        joint->useMotor = true;  // braked: the motor holds the wheel at speed 0
        joint->motor = {0, 1000};
    }
    Rigidbody2D* follower = dynamicBox("Follower", {3, 2}, {0.5f, 0.5f}, platform);
    follower->bodyType = RigidbodyType2D::Kinematic;

    step(50);  // settle
    EXPECT_EQ(physics().jointCount(), 2u);
    const float rest = car->position().y - platform->transform().position().y;
    EXPECT_NEAR(rest, 1.05f, 0.1f);

    lift->running = true;
    float worstDown = 0;
    for (int i = 0; i < 325; ++i) {
        step();
        worstDown = std::min(worstDown, car->velocity().y);
    }
    float platformY = platform->transform().position().y;
    EXPECT_NEAR(platformY, 4.14f, 1e-4f);
    EXPECT_NEAR(car->position().y - platformY, rest, 0.05f);
    EXPECT_NEAR(car->position().x, 0, 0.1f);
    EXPECT_GT(worstDown, -0.3f);
    EXPECT_NEAR(follower->position().y - platformY, 2.0f, 1e-4f);  // kinematic child follows

    // Unparenting keeps the world pose, and the car stays on the platform.
    Vec3 before = car->transform().position();
    car->transform().setParent(nullptr, true);
    EXPECT_NEAR(car->transform().position().y, before.y, 1e-5f);
    step(10);
    EXPECT_NEAR(car->position().y, before.y, 0.02f);
}

// A kinematic body below a dynamic body that physics moves (a load on a forklift's jointed mast)
// rides along: it keeps its place on the parent, and its own velocity adds to the ride.
TEST_F(PhysicsTransformSync, KinematicChildRidesAParentThatPhysicsMoves) {
    Rigidbody2D* arm = dynamicBox("Arm", {0, 0}, {4, 0.2f});
    arm->gravityScale = 0;
    auto* hinge = arm->gameObject().addComponent<HingeJoint2D>();  // pinned to the world at its centre
    hinge->useMotor = true;
    hinge->motor = {90, 1e6f};
    GameObject* holder = object("Holder", {2, 0}, &arm->gameObject());  // no body: moves with the arm
    Rigidbody2D* load = dynamicBox("Load", {0.5f, 0}, {0.4f, 0.4f}, holder);
    load->bodyType = RigidbodyType2D::Kinematic;

    Rigidbody2D* cart = dynamicBox("Cart", {0, 20}, {2, 1});
    cart->gravityScale = 0;
    cart->setVelocity({5, 0});
    Rigidbody2D* walker = dynamicBox("Walker", {0, 1}, {0.2f, 0.2f}, &cart->gameObject());
    walker->bodyType = RigidbodyType2D::Kinematic;
    walker->setVelocity({0, 1});

    step(50);
    const float turned = arm->rotation();
    ASSERT_GT(std::fabs(std::remainder(turned, 360.0f)), 45) << "the arm turns";
    const Vec3 onArm = arm->transform().transformPoint({2.5f, 0, 0});
    EXPECT_NEAR(load->position().x, onArm.x, 1e-3f);
    EXPECT_NEAR(load->position().y, onArm.y, 1e-3f);
    EXPECT_NEAR(std::remainder(load->rotation() - turned, 360.0f), 0, 1e-2f);
    EXPECT_NEAR(load->transform().localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(load->transform().localPosition().y, 0, 1e-3f);
    EXPECT_NE(Physics2D::OverlapPoint({onArm.x, onArm.y}), nullptr) << "its collider is there too";

    EXPECT_NEAR(cart->position().x, 5, 1e-3f);
    EXPECT_NEAR(walker->position().x, 5, 1e-3f);
    EXPECT_NEAR(walker->position().y, 22, 1e-3f);
    EXPECT_NEAR(walker->transform().localPosition().y, 2, 1e-3f);
    EXPECT_NEAR(walker->velocity().y, 1, 1e-4f);
}

TEST_F(PhysicsTransformSync, TeleportKeepsVelocity) {
    Rigidbody2D* rb = dynamicBox("B", {0, 0}, {1, 1});
    rb->gravityScale = 0;
    rb->angularDrag = 0;
    rb->setVelocity({3, 0});
    rb->setAngularVelocity(90);
    step();
    rb->transform().setPosition({10, 5, 0});
    step();
    EXPECT_NEAR(rb->position().x, 10 + 3 * 0.02f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
}

TEST_F(PhysicsTransformSync, PerAxisWriteKeepsTheOtherAxisFromPhysics) {
    Rigidbody2D* rb = dynamicBox("B", {0, 0}, {1, 1});
    step(10);
    float vy = rb->velocity().y;
    ASSERT_LT(vy, -1.0f);
    // The body is teleported high; the transform still shows the old height when code writes x.
    rb->setPosition({0, 20});
    Transform& t = rb->transform();
    t.setPosition({5, t.position().y, 0});
    step();
    EXPECT_NEAR(rb->position().x, 5, 1e-4f);
    EXPECT_NEAR(rb->position().y, 20 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);  // y stayed with physics
    EXPECT_NEAR(rb->velocity().y, vy - 9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(t.position().y, rb->position().y, 1e-5f);
}

TEST_F(PhysicsTransformSync, ParentRotationMovesTheChildBody) {
    GameObject* arm = object("Arm", {0, 0});
    Rigidbody2D* tip = dynamicBox("Tip", {2, 0}, {0.5f, 0.5f}, arm);
    tip->gravityScale = 0;
    step();
    arm->transform().setEulerAngles({0, 0, 90});
    step();
    EXPECT_NEAR(tip->position().x, 0, 1e-4f);
    EXPECT_NEAR(tip->position().y, 2, 1e-4f);
    EXPECT_NEAR(tip->rotation(), 90, 1e-2f);
}

TEST_F(PhysicsTransformSync, SetParentWithoutKeepingTheWorldPoseMovesTheBody) {
    Rigidbody2D* rb = dynamicBox("B", {0, 0}, {1, 1});
    rb->gravityScale = 0;
    GameObject* holder = object("Holder", {5, 5});
    step();
    rb->transform().setParent(holder, false);  // local (0, 0) under the holder
    step();
    EXPECT_NEAR(rb->position().x, 5, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5, 1e-4f);
    EXPECT_NEAR(rb->transform().localPosition().x, 0, 1e-4f);
}

struct ScaleCase {
    const char* name;
    bool bodyOnParent;
};
class PhysicsScaleTable : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PhysicsScaleTable, ParentScaleRebuildsChildFixtures) {
    GameObject* parent = object("Parent", {0, 0});
    if (GetParam().bodyOnParent) parent->addComponent<Rigidbody2D>()->gravityScale = 0;
    GameObject* child = object("Child", {0, 0}, parent);
    auto* box = addBox(child, {1, 1});
    step();
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), nullptr);
    parent->transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), box);  // the query syncs first
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0}), nullptr);
    step();
    EXPECT_EQ(box->shapeCount(), 1u);
    if (GetParam().bodyOnParent) {
        EXPECT_NEAR(parent->getComponent<Rigidbody2D>()->massInUse(), 1.0f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsScaleTable,
                         ::testing::Values(ScaleCase{"BodyOnParent", true}, ScaleCase{"ColliderOnly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTransformSync, SlowMovesFarFromTheOriginAreNotLost) {
    Rigidbody2D* rb = dynamicBox("Far", {1000, 0}, {1, 1});
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->gameObject().addComponent<SlideMover>()->dx = 0.002f;
    GameObject* plate = staticBox("FarPlate", {-1000, 0}, {1, 1});
    plate->addComponent<SlideMover>()->dx = 0.002f;
    step(50);
    EXPECT_NEAR(rb->position().x, 1000.1f, 0.003f);
    EXPECT_NEAR(rb->transform().position().x, 1000.1f, 0.003f);
    EXPECT_NE(Physics2D::OverlapPoint({-999.45f, 0}), nullptr);  // the plate's right edge moved 0.1 too
}

TEST_F(PhysicsTransformSync, MovingColliderOnlyObjectCarriesItsFixture) {
    GameObject* plate = staticBox("Plate", {0, 0}, {0.5f, 0.5f});
    plate->addComponent<SlideMover>();
    step(10);
    EXPECT_NEAR(plate->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NE(Physics2D::OverlapPoint({1.0f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTransformSync, BodyUnderATurnedScaledParentWritesBackLocalCoordinates) {
    GameObject* holder = object("Holder", {3, 1});
    holder->transform().setEulerAngles({0, 0, 90});
    holder->transform().setLocalScale({2, 2, 1});
    Rigidbody2D* rb = dynamicBox("Rider", {1, 0}, {0.5f, 0.5f}, holder);  // world (3, 3)
    step(10);
    Vec2 w = rb->position();
    EXPECT_NEAR(w.x, 3, 1e-4f);
    EXPECT_LT(w.y, 2.9f);  // fell
    const Transform& t = rb->transform();
    EXPECT_NEAR(t.position().x, w.x, 1e-4f);
    EXPECT_NEAR(t.position().y, w.y, 1e-4f);
    // world = holder + R(90) * 2 * local, so local = R(-90) * (world - holder) / 2.
    EXPECT_NEAR(t.localPosition().x, (w.y - 1) / 2, 1e-4f);
    EXPECT_NEAR(t.localPosition().y, -(w.x - 3) / 2, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
    EXPECT_NEAR(std::remainder(t.localEulerAngles().z, 360.0f), 0, 1e-3f);
}

// Fixed-step tweens write transforms inside the fixed step, before physics: each write counts as a
// teleport of that very step, and scale tweens rebuild the fixtures as they run.
TEST(PhysicsTweenSync, FixedStepTweensMoveBodiesCarryFixturesAndRescaleShapesEachStep) {
    ProjectData::instance().collides.fill(0xffffffffu);
    Runtime rt;
    installTweens(rt);
    installPhysics(rt);
    GameObject* faller = CreateObject("Faller");
    Rigidbody2D* rb = faller->addComponent<Rigidbody2D>();
    faller->addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    tween::moveX(*faller, 2, 0.2f).ease(Ease::Linear).update(UpdateMode::Fixed);
    GameObject* plate = CreateObject("Plate");
    plate->transform().setPosition({0, -20, 0});
    auto* plateBox = plate->addComponent<BoxCollider2D>();
    plateBox->size = {1, 1};
    tween::moveX(*plate, 5, 0.2f).ease(Ease::Linear).update(UpdateMode::Fixed);
    GameObject* grower = CreateObject("Grower");
    grower->transform().setPosition({20, -20, 0});
    auto* growerBox = grower->addComponent<BoxCollider2D>();
    growerBox->size = {1, 1};
    tween::scale(*grower, 3, 0.2f).ease(Ease::Linear).update(UpdateMode::Fixed);

    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        rt.frame(0.02f);
        ASSERT_EQ(Time::clock().fixedStepCount, static_cast<uint64_t>(i));
        EXPECT_NEAR(rb->position().x, 0.2f * i, 1e-4f);            // teleported in this step
        EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f * i, 1e-3f);  // gravity kept its speed
        EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);                   // a teleport adds no speed
        const float plateX = 0.5f * i;
        EXPECT_EQ(Physics2D::OverlapPoint({plateX + 0.45f, -20}), plateBox);
        EXPECT_EQ(Physics2D::OverlapPoint({plateX - 0.55f, -20}), nullptr);
        const float half = 0.5f * (1 + 0.2f * i);
        EXPECT_EQ(Physics2D::OverlapPoint({20 + half - 0.02f, -20}), growerBox);
        EXPECT_EQ(Physics2D::OverlapPoint({20 + half + 0.02f, -20}), nullptr);
    }
    EXPECT_EQ(growerBox->shapeCount(), 1u);
}

TEST_F(PhysicsTransformSync, BodyMovedUnderAnotherBodyIsWrittenBackAfterIt) {
    // "Rider" is made first, so before the move it is written back first.
    Rigidbody2D* rider = dynamicBox("Rider", {0, 5}, {1, 1});
    Rigidbody2D* carrier = dynamicBox("Carrier", {5, 5}, {1, 1});
    step(3);
    rider->transform().setParent(&carrier->gameObject());
    carrier->setVelocity({3, 0});
    rider->setVelocity({-2, 1});
    for (int i = 0; i < 5; ++i) {
        step();
        // The carrier's write moves the rider's transform; the rider's own write must come after.
        for (Rigidbody2D* rb : {rider, carrier}) {
            EXPECT_NEAR(rb->transform().position().x, rb->position().x, 1e-4f) << rb->name();
            EXPECT_NEAR(rb->transform().position().y, rb->position().y, 1e-4f) << rb->name();
        }
    }
}

}  // namespace
}  // namespace physics_test
