// Ray casts and overlaps with layer masks and the trigger flag; polygon outlines.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Places a few colliders around the origin and checks which of them Physics2D rays and overlaps
// report, and at what distance. Later tests check how many shapes a collider builds from concave,
// flat or zero-sized input, and how a box gets its default size. Queries may directly follow a
// change to a collider, while the shape counts are read after a step. The last test lets bodies
// come to rest against an edge.
class PhysicsQueries : public PhysicsTest {};

struct PointCase {
    const char* name;
    // Bit n admits layer n, so 1u << 9 is layer 9 alone and 0 admits nothing.
    uint32_t mask;
    bool triggers;
    std::vector<std::string> found;  // in creation order
};
class PhysicsPointOverlap : public PhysicsQueries, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PhysicsPointOverlap, FindsTheCollidersAtAPoint) {
    // The first four boxes all cover the query point (0.2, 0.2), so only the mask and the trigger
    // flag can tell them apart. "Elsewhere" starts at x = 9 and must not appear in any row.
    staticBox("Solid", {0, 0}, {2, 2});
    staticBox("Trigger", {0.5f, 0}, {2, 2}, true);
    staticBox("OnLayer9", {0, 0.5f}, {2, 2})->setLayer(9);
    // Layer 2 is absent from the default mask: this box turns up only in the "AllLayers" row.
    staticBox("IgnoreRaycast", {0, 0}, {2, 2})->setLayer(2);
    staticBox("Elsewhere", {10, 0}, {2, 2});
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll({0.2f, 0.2f}, GetParam().mask, GetParam().triggers))
        names.push_back(c->name());
    EXPECT_EQ(names, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsPointOverlap,
    ::testing::Values(PointCase{"Default", kDefaultRaycastLayers, true, {"Solid", "Trigger", "OnLayer9"}},
                      PointCase{"NoTriggers", kDefaultRaycastLayers, false, {"Solid", "OnLayer9"}},
                      PointCase{"Layer9Only", 1u << 9, true, {"OnLayer9"}},
                      PointCase{
                          "AllLayers", kAllLayers, true, {"Solid", "Trigger", "OnLayer9", "IgnoreRaycast"}},
                      PointCase{"Nothing", 0, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, RaycastReturnsTheNearestEnabledHit) {
    staticBox("Far", {6, 0}, {1, 1});
    GameObject* near = staticBox("Near", {3, 0}, {1, 1});
    staticBox("Behind", {-3, 0}, {1, 1});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), near);
    // The near box is centred at 3 with half width 0.5, so its face is at 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // Near and Far; the box behind the origin does not count.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 2u);

    // No step follows: the next ray must already see the collider as disabled.
    near->getComponent<Collider2D>()->setEnabled(false);
    hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    // The far box's face is at 5.5, beyond the 4 allowed, and the nearer box is still disabled.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.0f));  // too short
}

// The 2D ray reports the collider it starts in, whereas the 3D pick volumes are missed by a ray
// from inside.
TEST_F(PhysicsQueries, RayStartingInsideAColliderHitsItAtZero) {
    staticBox("Around", {0, 0}, {2, 2});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.gameObject()->name(), "Around");
}

TEST_F(PhysicsQueries, BadInputFindsNothing) {
    staticBox("Box", {0, 0}, {2, 2});
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({5, 0}, {0, 0}));
    // The centre lies inside the box, so only the NaN radius can make the result empty.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, NAN).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({INFINITY, 0}), nullptr);
}

// The inner faces are at x = -1.5 and 1.5. A radius of 1.4 or a half width of 1.4 falls short of
// both, and 1.6 reaches both.
TEST_F(PhysicsQueries, CircleAndBoxOverlaps) {
    staticBox("Left", {-2, 0}, {1, 1});
    staticBox("Right", {2, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.4f).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.6f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2.8f, 0.5f}, 0).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {3.2f, 0.5f}, 0).size(), 2u);
    // Turned upright, the same box misses both.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {3.2f, 0.5f}, 90).size(), 0u);
    // The circle spans x from 2.4 to 2.8 and the right box ends at 2.5, so they overlap by 0.1.
    EXPECT_EQ(Physics2D::OverlapCircle({2.6f, 0}, 0.2f)->name(), "Right");
}

TEST_F(PhysicsQueries, ConcavePolygonIsSolidOnlyWhereTheOutlineIs) {
    GameObject* l = object("L", {0, 0});
    auto* poly = l->addComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // an L
    step();
    // Box2D polygons are convex, so an L needs at least two pieces; the exact number is left open.
    EXPECT_GE(poly->shapeCount(), 2u);
    EXPECT_TRUE(poly->OverlapPoint({2.5f, 0.5f}));
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 2.5f}));
    EXPECT_FALSE(poly->OverlapPoint({2, 2}));  // the notch
}

TEST_F(PhysicsQueries, DegeneratePolygonBuildsNothingAndSaysWhy) {
    ErrorCatcher errors;
    GameObject* o = object("Flat", {0, 0});
    auto* poly = o->addComponent<PolygonCollider2D>();
    // All points lie on one line, so the outline encloses no area.
    poly->points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    step(3);
    EXPECT_EQ(poly->shapeCount(), 0u);
    ASSERT_EQ(errors.errors.size(), 1u);  // once, not every step
    EXPECT_NE(errors.errors[0].find("Flat"), std::string::npos);
}

TEST_F(PhysicsQueries, ZeroSizedShapesStillBuild) {
    GameObject* o = object("Tiny", {0, 0});
    auto* box = addBox(o, {0, 0});
    box->size = {0, 0};  // after Awake sized it
    // The zero scale comes on top of the zero size, and one shape must still be built.
    o->transform().setLocalScale({0, 0, 1});
    GameObject* c = object("Dot", {3, 0});
    c->addComponent<CircleCollider2D>()->radius = 0;
    step();
    EXPECT_EQ(box->shapeCount(), 1u);
    EXPECT_EQ(c->getComponent<Collider2D>()->shapeCount(), 1u);
}

TEST_F(PhysicsQueries, BoxAddedWithoutASizeFitsTheSprite) {
    // The provider is shared by all boxes, so it is cleared again below. The sizes are checked
    // after that, which shows they were fixed when the components were added.
    Physics2D::setSpriteBoundsProvider([](const GameObject& o) -> std::optional<Rect> {
        if (o.name() == "Sprite") return Rect{-1, -0.5f, 2, 3};
        return std::nullopt;
    });
    auto* fitted = object("Sprite", {0, 0})->addComponent<BoxCollider2D>();
    auto* plain = object("Plain", {0, 0})->addComponent<BoxCollider2D>();
    Physics2D::setSpriteBoundsProvider(nullptr);
    EXPECT_EQ(fitted->size, (Vec2{2, 3}));
    // The rectangle runs from (-1, -0.5) with size (2, 3), so its centre is (-1 + 1, -0.5 + 1.5) =
    // (0, 1).
    EXPECT_EQ(fitted->offset, (Vec2{0, 1}));
    EXPECT_EQ(plain->size, (Vec2{1, 1}));
}

TEST_F(PhysicsQueries, EdgeColliderStopsBodiesFromBothSides) {
    GameObject* edge = object("Edge", {0, 0});
    edge->addComponent<EdgeCollider2D>()->points = {{-5, 0}, {0, 0}, {5, 0.5f}};
    Rigidbody2D* above = dynamicBox("Above", {-2, 1}, {0.5f, 0.5f});
    Rigidbody2D* below = dynamicBox("Below", {-2, -1}, {0.5f, 0.5f});
    // Reversed gravity presses this box up against the underside. Both boxes sit at x = -2, where
    // the edge is flat, so each rests half its height, 0.25, from the line.
    below->gravityScale = -1;
    step(60);
    EXPECT_NEAR(above->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(below->position().y, -0.25f, 0.03f);
}

}  // namespace
}  // namespace physics_test
