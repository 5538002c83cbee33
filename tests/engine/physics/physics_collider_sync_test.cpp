// Fixtures follow what changed since the last sync: a write to the collider's transform or to an
// ancestor's, a shape field, a body coming or going. What nobody wrote stays as it was built.
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// G at the origin / P at local (2, 0) / C at local (1, 0) with a unit box; a write goes to P.
struct AncestorWrite {
    const char* name;
    bool bodyOnGrandparent;  // else collider-only objects on the shared static body
    std::function<void(Transform&)> write;
    Vec2 boxCentre;  // where C's box is after the write
};

class PhysicsAncestorWrites : public PhysicsTest, public ::testing::WithParamInterface<AncestorWrite> {};

TEST_P(PhysicsAncestorWrites, CarryTheColliderBelow) {
    const AncestorWrite& w = GetParam();
    GameObject* g = object("G", {0, 0});
    Rigidbody2D* rb = nullptr;
    if (w.bodyOnGrandparent) {
        rb = g->addComponent<Rigidbody2D>();
        rb->gravityScale = 0;
    }
    GameObject* p = object("P", {2, 0}, g);
    GameObject* c = object("C", {1, 0}, p);
    auto* box = addBox(c, {1, 1});
    step(3);
    ASSERT_EQ(Physics2D::OverlapPoint({3, 0}), box);

    w.write(p->transform());
    step();
    EXPECT_EQ(Physics2D::OverlapPoint(w.boxCentre), box);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr) << "nothing left where it was";
    if (rb) {
        EXPECT_EQ(ownerOf(*box), rb->box2dBody());
        EXPECT_NEAR(rb->position().x, 0, 1e-5f) << "the body itself was not written";
    }
    // Written again after a quiet step: the next write is seen too.
    step();
    p->transform().setLocalEulerAngles({0, 0, 0});
    p->transform().setLocalPosition({2, -3, 0});
    step();
    EXPECT_EQ(Physics2D::OverlapPoint({3, -3}), box);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsAncestorWrites,
                         ::testing::Values(AncestorWrite{"MovedOnTheWorld",
                                                         false,
                                                         [](Transform& t) {
                                                             t.setLocalPosition({2, 3, 0});
                                                         },
                                                         {3, 3}},
                                           AncestorWrite{"TurnedOnTheWorld",
                                                         false,
                                                         [](Transform& t) {
                                                             t.setEulerAngles({0, 0, 90});
                                                         },
                                                         {2, 1}},
                                           AncestorWrite{"MovedInABody",
                                                         true,
                                                         [](Transform& t) {
                                                             t.setLocalPosition({2, 3, 0});
                                                         },
                                                         {3, 3}},
                                           AncestorWrite{"TurnedInABody",
                                                         true,
                                                         [](Transform& t) {
                                                             t.setEulerAngles({0, 0, 90});
                                                         },
                                                         {2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shape field written while nothing moves (a collider-only object, or a sleeping body) reshapes
// the fixture at the next sync.
struct ShapeEdit {
    const char* name;
    std::function<Collider2D*(GameObject&)> make;  // centred on the object
    std::function<void(Collider2D&)> edit;
    Vec2 newOnly;  // covered after the edit only
    bool oldGone;  // the origin is left empty by the edit
};

class PhysicsShapeEdits : public PhysicsTest,
                          public ::testing::WithParamInterface<std::tuple<ShapeEdit, bool>> {};

TEST_P(PhysicsShapeEdits, ReshapeAnUnmovedCollider) {
    const auto& [e, onSleepingBody] = GetParam();
    GameObject* o = object("O", {0, 0});
    Rigidbody2D* rb = nullptr;
    if (onSleepingBody) {
        rb = o->addComponent<Rigidbody2D>();
        rb->gravityScale = 0;
    }
    Collider2D* col = e.make(*o);
    step(40);
    if (rb) ASSERT_TRUE(rb->IsSleeping());
    auto hits = [](Vec2 at) { return Physics2D::OverlapCircle(at, 0.05f) != nullptr; };
    ASSERT_TRUE(hits({0, 0}));
    ASSERT_FALSE(hits(e.newOnly));

    e.edit(*col);
    step();
    EXPECT_TRUE(hits(e.newOnly));
    EXPECT_EQ(hits({0, 0}), !e.oldGone);
    EXPECT_GT(col->shapeCount(), 0u);
}

Collider2D* unitBox(GameObject& o) {
    auto* b = o.addComponent<BoxCollider2D>();
    b->size = {1, 1};
    return b;
}

const ShapeEdit kShapeEdits[] = {
    {"BoxSize",
     unitBox,
     [](Collider2D& c) {
         static_cast<BoxCollider2D&>(c).size = {3, 1};
     },
     {1.2f, 0},
     false},
    {"Offset",
     unitBox,
     [](Collider2D& c) {
         c.offset = {3, 0};
     },
     {3, 0},
     true},
    {"CircleRadius",
     [](GameObject& o) -> Collider2D* {
         auto* c = o.addComponent<CircleCollider2D>();
         c->radius = 0.5f;
         return c;
     },
     [](Collider2D& c) { static_cast<CircleCollider2D&>(c).radius = 1.5f; },
     {1.2f, 0},
     false},
    {"PolygonPoints",
     [](GameObject& o) -> Collider2D* { return o.addComponent<PolygonCollider2D>(); },
     [](Collider2D& c) {
         for (Vec2& p : static_cast<PolygonCollider2D&>(c).points) p.x += 3;
     },
     {3, 0},
     true},
    {"EdgePoints",
     [](GameObject& o) -> Collider2D* { return o.addComponent<EdgeCollider2D>(); },
     [](Collider2D& c) {
         static_cast<EdgeCollider2D&>(c).points = {{2.5f, 0}, {3.5f, 0}};
     },
     {3, 0},
     true},
};

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsShapeEdits,
                         ::testing::Combine(::testing::ValuesIn(kShapeEdits), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "OnASleepingBody" : "OnTheWorld");
                         });

class PhysicsColliderSync : public PhysicsTest {};

// A body marked for destruction hands its colliders to the next body up in that very step, though
// their transforms are not written: the step must not find them without a body.
TEST_F(PhysicsColliderSync, BodyMarkedForDestructionHandsOnItsCollidersAtOnce) {
    auto* outer = object("G", {0, 0})->addComponent<Rigidbody2D>();
    auto* inner = object("P", {0, 0}, &outer->gameObject())->addComponent<Rigidbody2D>();
    outer->gravityScale = inner->gravityScale = 0;
    auto* box = addBox(object("C", {0, 0}, &inner->gameObject()), {1, 1});
    step(2);
    ASSERT_EQ(ownerOf(*box), inner->box2dBody());
    Destroy(inner);
    step();
    EXPECT_EQ(ownerOf(*box), outer->box2dBody());
}

}  // namespace
}  // namespace physics_test
