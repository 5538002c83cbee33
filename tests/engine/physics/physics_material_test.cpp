// Friction and bounciness per collider or per body, and the default when neither has one.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Measures how a box moves on or bounces off a static surface to show which material is in force.
// The friction cases feed optional collider and body materials to one helper that builds a slope,
// lets the box settle and returns the distance slid. The bounce test changes a live collider's
// material between two drops.
class PhysicsMaterial : public PhysicsTest {
  protected:
    // A box on a 30 degree slope; returns how far it slid in one second.
    float slide(std::optional<PhysicsMaterial2D> onCollider, std::optional<PhysicsMaterial2D> onBody) {
        GameObject* slope = staticBox("Slope", {0, 0}, {20, 1});
        slope->transform().setEulerAngles({0, 0, -30});
        // Box2D mixes friction as the square root of the product, so with 1 here the box's own
        // material decides the outcome.
        slope->getComponent<Collider2D>()->material = PhysicsMaterial2D{1, 0};
        Rigidbody2D* box = dynamicBox("Box", {0, 0}, {1, 1});
        box->transform().setEulerAngles({0, 0, -30});
        // Half the slope's thickness plus half the box, 0.5 + 0.5, puts the box exactly on the
        // surface.
        box->transform().setPosition(slope->transform().transformPoint({0, 1.0f, 0}));
        box->gameObject().getComponent<Collider2D>()->material = onCollider;
        box->material = onBody;
        step(5);
        Vec2 start = box->position();
        step(50);
        return Vec2::distance(box->position(), start);
    }
};

struct FrictionCase {
    const char* name;
    std::optional<PhysicsMaterial2D> collider, body;
    bool slides;
};
class PhysicsFrictionTable : public PhysicsMaterial, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(PhysicsFrictionTable, DecidesWhetherABoxSlidesDownASlope) {
    float d = slide(GetParam().collider, GetParam().body);
    if (GetParam().slides) {
        EXPECT_GT(d, 1.0f);
    } else {
        EXPECT_LT(d, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsFrictionTable,
    ::testing::Values(
        FrictionCase{"IceOnCollider", PhysicsMaterial2D{0, 0}, std::nullopt, true},
        FrictionCase{"IceOnBody", std::nullopt, PhysicsMaterial2D{0, 0}, true},
        FrictionCase{"ColliderOverBody", PhysicsMaterial2D{1, 0}, PhysicsMaterial2D{0, 0}, false},
        FrictionCase{"Default", std::nullopt, std::nullopt, false}),  // 0.4 holds at 30 degrees with 1
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsMaterial, BouncinessAndItsRemoval) {
    staticBox("Ground", {0, 0}, {10, 1});
    Rigidbody2D* ball = dynamicBox("Ball", {0, 3}, {0.5f, 0.5f});
    Collider2D* c = ball->gameObject().getComponent<Collider2D>();
    c->material = PhysicsMaterial2D{0.4f, 1};
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        step();
        if (ball->velocity().y > 0) landed = true;
        // Counted only after the first upward velocity, or the drop height of 3 would pass the
        // check by itself.
        if (landed) highest = std::max(highest, ball->position().y);
    }
    EXPECT_GT(highest, 2.5f);  // came back up most of the way
    c->material.reset();       // the default does not bounce
    ball->transform().setPosition({0, 3, 0});
    // Moving the transform keeps the velocity, so it is cleared for a clean second drop.
    ball->setVelocity({0, 0});
    step(60);
    // Ground top 0.5 plus half the box, 0.25.
    EXPECT_NEAR(ball->position().y, 0.75f, 0.03f);
    EXPECT_NEAR(ball->velocity().y, 0, 0.05f);
}

}  // namespace
}  // namespace physics_test
