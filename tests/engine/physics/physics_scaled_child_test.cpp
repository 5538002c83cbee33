// A collider on a child counter-scaled under a scaled parent (1/1.3 under 1.3, as a reparent
// that keeps the world pose leaves it) lies where the child is drawn: its world corners are those
// of the child's transform, wherever the body is, while the body moves and turns and after the
// parent is written.
#include "physics_fixture.h"

namespace physics_test {
namespace {

struct ScaledChildCase {
    const char* name;
    const char* bodyOn;  // "child", "parent", "grandparent" or "none"
    RigidbodyType2D type;
};

class PhysicsScaledChild : public PhysicsTest, public ::testing::WithParamInterface<ScaledChildCase> {
  protected:
    // The largest distance of a corner of the box's fixture from the corner of the box that the
    // child's transform draws.
    static float cornerError(const BoxCollider2D& box) {
        const b2Fixture* f = box.fixtures().front();
        const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
        const Mat4& toWorld = box.transform().localToWorld();
        const Vec2 h = box.size * 0.5f;
        float worst = 0;
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
            const Vec3 drawn = toWorld.point({corner.x + box.offset.x, corner.y + box.offset.y, 0});
            float nearest = INFINITY;
            for (int i = 0; i < poly->m_count; ++i) {
                const b2Vec2 v = f->GetBody()->GetWorldPoint(poly->m_vertices[i]);
                nearest = std::min(nearest, std::hypot(v.x - drawn.x, v.y - drawn.y));
            }
            worst = std::max(worst, nearest);
        }
        return worst;
    }
};

TEST_P(PhysicsScaledChild, ColliderLiesWhereTheChildIsDrawn) {
    GameObject* grandparent = object("Grandparent", {-2, 1});
    GameObject* parent = object("Parent", {10, 5}, grandparent);
    parent->transform().setLocalScale({1.3f, 1.3f, 1});
    parent->transform().setLocalRotation(Quat::euler({0, 0, 30}));
    GameObject* child = object("Child", {3, 1}, parent);
    child->transform().setLocalScale({1 / 1.3f, 1 / 1.3f, 1});
    const std::string on = GetParam().bodyOn;
    GameObject* host = on == "child"         ? child
                       : on == "parent"      ? parent
                       : on == "grandparent" ? grandparent
                                             : nullptr;
    if (host) {
        auto* rb = host->addComponent<Rigidbody2D>();
        rb->bodyType = GetParam().type;
        rb->gravityScale = 0;
        rb->setVelocity({1.5f, -0.5f});
        rb->setAngularVelocity(40);
    }
    auto* box = addBox(child, {2, 1});
    box->offset = {0.5f, 0.25f};

    step();
    ASSERT_EQ(box->shapeCount(), 1u);
    EXPECT_LT(cornerError(*box), 1e-4f) << "as built";
    step(25);
    EXPECT_LT(cornerError(*box), 1e-3f) << "after moving and turning";
    parent->transform().setLocalPosition({12, 4, 0});
    parent->transform().setLocalScale({1.3f, 1.3f, 1});
    step();
    EXPECT_LT(cornerError(*box), 1e-3f) << "after the parent was written";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsScaledChild,
    ::testing::Values(ScaledChildCase{"NoBody", "none", RigidbodyType2D::Static},
                      ScaledChildCase{"StaticBodyOnChild", "child", RigidbodyType2D::Static},
                      ScaledChildCase{"DynamicBodyOnChild", "child", RigidbodyType2D::Dynamic},
                      ScaledChildCase{"KinematicBodyOnChild", "child", RigidbodyType2D::Kinematic},
                      ScaledChildCase{"DynamicBodyOnParent", "parent", RigidbodyType2D::Dynamic},
                      ScaledChildCase{"KinematicBodyOnParent", "parent", RigidbodyType2D::Kinematic},
                      ScaledChildCase{"DynamicBodyOnGrandparent", "grandparent", RigidbodyType2D::Dynamic}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
