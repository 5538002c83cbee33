// Switching an object (or an ancestor) off takes its bodies, fixtures and joints out of the world;
// switching it on builds them again with the same joint anchors, and its contacts start afresh.
#include "physics_fixture.h"

namespace physics_test {
namespace {

struct ActivationCase {
    const char* name;
    bool viaParent;  // the switch is on the body's parent, not on the body's own object
};
class PhysicsActivationTable : public PhysicsTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(PhysicsActivationTable, BodyFixturesAndJointsLeaveAndComeBackWithFreshContacts) {
    auto* zoneLog = staticBox("Zone", {0, 0}, {4, 4}, true)->addComponent<ContactLog>();
    GameObject* root = object("Root", {0, 0});
    Rigidbody2D* mover = dynamicBox("Mover", {0, 0}, {1, 1}, GetParam().viaParent ? root : nullptr);
    mover->gravityScale = 0;
    auto* hinge = mover->gameObject().addComponent<HingeJoint2D>();  // pinned to the world
    hinge->anchor = {0.5f, 0};
    step(3);
    ASSERT_EQ(physics().bodyCount(), 1u);
    ASSERT_EQ(physics().jointCount(), 1u);
    ASSERT_EQ(zoneLog->count("TriggerEnter"), 1);
    const Vec2 pin = hinge->connectedAnchor;

    GameObject* switched = GetParam().viaParent ? root : &mover->gameObject();
    switched->setActive(false);
    step();
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().jointCount(), 0u);
    EXPECT_EQ(physics().fixtureCount(), 1u);  // the zone's
    EXPECT_FALSE(mover->inWorld());
    EXPECT_FALSE(hinge->inWorld());
    EXPECT_EQ(zoneLog->count("TriggerExit"), 1);
    zoneLog->clear();
    step(3);
    EXPECT_TRUE(zoneLog->entries.empty()) << "an object out of the world touches nothing";

    switched->setActive(true);
    step();
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().jointCount(), 1u);
    EXPECT_EQ(physics().fixtureCount(), 2u);
    EXPECT_EQ(hinge->connectedAnchor, pin);
    // The pair starts again with an enter, not with a stay carried over from before.
    ASSERT_FALSE(zoneLog->entries.empty());
    EXPECT_EQ(zoneLog->entries.front().what, "TriggerEnter");
    EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
    step(2);
    EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->count("TriggerStay"), 2);
    b2Vec2 anchor = mover->box2dBody()->GetWorldPoint({0.5f, 0});
    EXPECT_NEAR(anchor.x, pin.x, 1e-3f);
    EXPECT_NEAR(anchor.y, pin.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsActivationTable,
                         ::testing::Values(ActivationCase{"OwnObject", false},
                                           ActivationCase{"Parent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
