// Which body owns a collider's fixtures, and how that changes at run time.
#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsAttachment : public PhysicsTest {};

// grandparent / parent / collider object; the body sits at one level or nowhere.
struct AttachCase {
    const char* bodyOn;  // "self", "parent", "grandparent" or "none"
};

class PhysicsAttachmentTable : public PhysicsAttachment, public ::testing::WithParamInterface<AttachCase> {};

// Runs once for each place the body can sit. The collider must end up on that body, or on the
// world's static body when there is none above it.
TEST_P(PhysicsAttachmentTable, ColliderJoinsNearestBodyAbove) {
    GameObject* g = object("G", {0, 0});
    GameObject* p = object("P", {1, 0}, g);
    GameObject* c = object("C", {1, 0}, p);
    std::string on = GetParam().bodyOn;
    // Any name other than the first three gives no host, which is the "none" case.
    GameObject* host = on == "self" ? c : on == "parent" ? p : on == "grandparent" ? g : nullptr;
    Rigidbody2D* rb = host ? host->addComponent<Rigidbody2D>() : nullptr;
    // Without this the step would pull the body down and the overlap points below would no longer
    // match.
    if (rb) rb->gravityScale = 0;
    auto* box = addBox(c, {1, 1});
    step();

    ASSERT_EQ(box->shapeCount(), 1u);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(ownerOf(*box), rb ? rb->box2dBody() : physics().staticBody());
    // Wherever it is attached, the fixture sits where the object is: (2, 0).
    EXPECT_TRUE(box->OverlapPoint({2.4f, 0.4f}));
    // A fixture placed at P instead of C would cover x from 0.5 to 1.5 and contain this point.
    EXPECT_FALSE(box->OverlapPoint({1.4f, 0}));
    // The world's static body is not counted, so a collider without a Rigidbody2D gives 0.
    EXPECT_EQ(physics().bodyCount(), rb ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsAttachmentTable,
                         ::testing::Values(AttachCase{"self"}, AttachCase{"parent"},
                                           AttachCase{"grandparent"}, AttachCase{"none"}),
                         [](const auto& info) { return std::string(info.param.bodyOn); });

// The colliders are stepped before the body exists, so they start on the static body and have to
// be moved, not just built in the right place.
TEST_F(PhysicsAttachment, BodyAddedAtRunTimeTakesTheCollidersBelow) {
    GameObject* p = object("P", {0, 0});
    GameObject* a = object("A", {1, 0}, p);
    GameObject* b = object("B", {-1, 0}, p);
    auto* ca = addBox(a, {1, 1});
    auto* cb = addBox(b, {1, 1});
    step();
    EXPECT_EQ(ownerOf(*ca), physics().staticBody());

    auto* rb = p->addComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    step();
    EXPECT_EQ(ownerOf(*ca), rb->box2dBody());
    EXPECT_EQ(ownerOf(*cb), rb->box2dBody());
    // Still two fixtures: the old ones left the static body when the new ones were made.
    EXPECT_EQ(physics().fixtureCount(), 2u);

    // The compound moves as one: one body, both children carried, local poses kept.
    rb->AddForce({50, 0});
    step(10);
    // The force acts for one step, with the mass taken as 1: 50 * 0.02 gives a speed of 1, and ten
    // steps of 0.02 at that speed give 0.2.
    EXPECT_NEAR(rb->position().x, 50 * 0.02f * 10 * 0.02f, 1e-3f);
    EXPECT_NEAR(a->transform().position().x - b->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(a->transform().localPosition().x, 1.0f, 1e-6f);
    EXPECT_TRUE(ca->OverlapPoint(a->transform().position().xy()));
    EXPECT_TRUE(cb->OverlapPoint(b->transform().position().xy()));
}

// With two bodies above the collider the nearer one owns it. Each removal passes it one level up,
// and to the static body at the end. Nothing here checks a position, so gravity can stay on.
TEST_F(PhysicsAttachment, RemovedBodyHandsItsCollidersToTheNextBodyUp) {
    GameObject* g = object("G", {0, 0});
    GameObject* p = object("P", {0, 0}, g);
    GameObject* c = object("C", {0, 0}, p);
    auto* outer = g->addComponent<Rigidbody2D>();
    auto* inner = p->addComponent<Rigidbody2D>();
    auto* box = addBox(c, {1, 1});
    step();
    EXPECT_EQ(ownerOf(*box), inner->box2dBody());

    Destroy(inner);
    step(2);
    EXPECT_EQ(ownerOf(*box), outer->box2dBody());

    Destroy(outer);
    step(2);
    EXPECT_EQ(ownerOf(*box), physics().staticBody());
    EXPECT_EQ(box->shapeCount(), 1u);
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(PhysicsAttachment, ReparentedColliderMovesToTheNewBody) {
    Rigidbody2D* first = dynamicBox("First", {0, 0}, {1, 1});
    Rigidbody2D* second = dynamicBox("Second", {5, 0}, {1, 1});
    first->gravityScale = second->gravityScale = 0;
    GameObject* arm = object("Arm", {0, 1}, &first->gameObject());
    auto* armBox = addBox(arm, {0.5f, 0.5f});
    step();
    EXPECT_EQ(ownerOf(*armBox), first->box2dBody());

    // The flag keeps the world pose: the arm stays at (0, 1), which is (-5, 1) as seen from
    // Second.
    arm->transform().setParent(&second->gameObject(), true);
    step();
    EXPECT_EQ(ownerOf(*armBox), second->box2dBody());
    EXPECT_TRUE(armBox->OverlapPoint({0, 1}));  // world pose kept
    // First keeps only the fixture of its own box. A second entry in the list would mean the arm's
    // old fixture was left behind.
    EXPECT_EQ(first->box2dBody()->GetFixtureList()->GetNext(), nullptr);
}

// The child starts at world (3, 5). Its weightless parent stays put, so the child can only come
// down by its own simulation, and its transform must follow the body in world space despite the
// parent.
TEST_F(PhysicsAttachment, ChildWithItsOwnBodySimulatesInWorldSpace) {
    Rigidbody2D* parent = dynamicBox("Parent", {0, 5}, {1, 1});
    parent->gravityScale = 0;
    Rigidbody2D* child = dynamicBox("Child", {3, 0}, {1, 1}, &parent->gameObject());
    step(25);
    EXPECT_NEAR(parent->position().y, 5.0f, 1e-5f);
    EXPECT_LT(child->position().y, 4.0f);  // fell on its own
    EXPECT_NE(child->box2dBody(), parent->box2dBody());
    EXPECT_NEAR(child->transform().position().y, child->position().y, 1e-5f);
}

TEST_F(PhysicsAttachment, JointSurgeryLeavesTheCollidersOnTheWorld) {
    // Take a jointed car apart in one go: its joints, its body, then its wheels' bodies.
    Rigidbody2D* car = dynamicBox("Car", {0, 2}, {2, 0.5f});
    // Collected up front so that the colliders can still be checked after the bodies are gone.
    std::vector<Collider2D*> colliders{car->gameObject().getComponent<Collider2D>()};
    for (float x : {-0.8f, 0.8f}) {
        Rigidbody2D* wheel = dynamicBox("Wheel", {x, -0.5f}, {0.4f, 0.4f}, &car->gameObject());
        colliders.push_back(wheel->gameObject().getComponent<Collider2D>());
        auto* j = car->gameObject().addComponent<HingeJoint2D>();
        j->connectedBody = wheel;
        // The anchor is in the car's local space and equals the wheel's local position, so each
        // hinge sits at its wheel's centre.
        j->anchor = {x, -0.5f};
    }
    step();
    ASSERT_EQ(physics().jointCount(), 2u);
    for (Joint2D* j : car->gameObject().getComponents<Joint2D>()) Destroy(j);
    Destroy(car);
    // car is still used after Destroy(car), so this relies on destruction being put off until the
    // steps below.
    for (Rigidbody2D* rb : car->gameObject().getComponentsInChildren<Rigidbody2D>()) Destroy(rb);
    step(2);
    EXPECT_EQ(physics().jointCount(), 0u);
    EXPECT_EQ(physics().bodyCount(), 0u);
    for (Collider2D* c : colliders) EXPECT_EQ(ownerOf(*c), physics().staticBody());
}

TEST_F(PhysicsAttachment, OneBodyPerObject) {
    GameObject* o = object("O", {0, 0});
    auto* first = o->addComponent<Rigidbody2D>();
    // Adding the type again returns the existing body instead of a second one.
    EXPECT_EQ(o->addComponent<Rigidbody2D>(), first);
    EXPECT_EQ(o->getComponents<Rigidbody2D>().size(), 1u);

    // A second body from data (the registry path) stays inert and says so.
    ErrorCatcher errors;
    // This overload takes a component that is already built, so it does not hand back the first
    // body as the templated call above does.
    o->addComponent(Registry::instance().create("Rigidbody2D"));
    addBox(o, {1, 1});
    step();
    // One report is expected, and the collider below still gets a single working body.
    EXPECT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(physics().bodyCount(), 1u);
}

}  // namespace
}  // namespace physics_test
