// The 32 x 32 layer matrix and ignore pairs, applied by our own contact filter.
#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsLayers : public PhysicsTest {};

TEST_F(PhysicsLayers, EveryCellOfTheMatrixDecidesWhetherABoxLands) {
    // One cell per layer pair: a box of layer a dropped on a floor of layer b, far from the others.
    // The matrix gets a scrambled (symmetric) pattern of on and off cells.
    ProjectData& project = ProjectData::instance();
    auto collides = [](int a, int b) { return ((a * 7 + b * 7 + (a * b) % 5) % 3) != 0; };
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) project.setLayersCollide(a, b, collides(a, b));
    std::vector<std::tuple<int, int, Rigidbody2D*>> cells;
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) {
            Vec2 at{a * 4.0f, b * 4.0f};
            GameObject* floor = staticBox("Floor", at, {2, 0.5f});
            floor->setLayer(b);
            Rigidbody2D* box = dynamicBox("Box", at + Vec2{0, 0.6f}, {0.5f, 0.5f});
            box->gameObject().setLayer(a);
            cells.emplace_back(a, b, box);
        }
    step(25);
    int wrong = 0;
    for (auto& [a, b, box] : cells) {
        bool landed = box->position().y > b * 4.0f;  // still above its floor's centre
        if (landed != collides(a, b)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PhysicsLayers, LayerChangeWhileTouchingEndsThePairAndItStaysApart) {
    staticBox("Ground", {0, 0}, {10, 1});
    Rigidbody2D* box = dynamicBox("Box", {0, 1.0f}, {1, 1});
    auto* log = box->gameObject().addComponent<ContactLog>();
    step(5);
    ASSERT_EQ(log->count("CollisionEnter"), 1);
    ProjectData::instance().setLayersCollide(0, 9, false);
    box->gameObject().setLayer(9);
    step(40);
    EXPECT_EQ(log->count("CollisionExit"), 1);
    EXPECT_EQ(log->count("CollisionEnter"), 1);
    EXPECT_LT(box->position().y, -1.0f);  // fell through the ground
}

TEST_F(PhysicsLayers, IgnoredPairPassesThroughWhileAThirdColliderMeetsBoth) {
    staticBox("Floor", {0, 0}, {10, 1});
    Rigidbody2D* a = dynamicBox("A", {0, 1.0f}, {2, 1});
    Rigidbody2D* b = dynamicBox("B", {-0.5f, 3.0f}, {0.5f, 0.5f});
    Rigidbody2D* c = dynamicBox("C", {0.5f, 3.0f}, {0.5f, 0.5f});
    Collider2D* ca = a->gameObject().getComponent<Collider2D>();
    Collider2D* cb = b->gameObject().getComponent<Collider2D>();
    Physics2D::IgnoreCollision(*ca, *cb);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*cb, *ca));
    step(100);
    EXPECT_NEAR(b->position().y, 0.75f, 0.05f);  // through A, onto the floor
    EXPECT_NEAR(c->position().y, 1.75f, 0.05f);  // onto A
    EXPECT_NEAR(a->position().y, 1.0f, 0.05f);

    // Lifting the ignore lets them meet again.
    Physics2D::IgnoreCollision(*ca, *cb, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(*ca, *cb));
}

TEST_F(PhysicsLayers, IgnoreLayerCollisionRefiltersExistingContacts) {
    staticBox("Ground", {0, 0}, {10, 1});
    Rigidbody2D* box = dynamicBox("Box", {0, 1.0f}, {1, 1});
    box->gameObject().setLayer(4);
    step(5);
    Physics2D::IgnoreLayerCollision(0, 4);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 0));
    step(40);
    EXPECT_LT(box->position().y, -1.0f);
}

}  // namespace
}  // namespace physics_test
