// Transform::setPositionAndRotation: the same local values as setPosition then setRotation, at
// the top of the tree and under a turned, unevenly scaled parent, and one change seen below.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

struct Tree {
    GameObject* parent;
    GameObject* self;
    GameObject* child;
};

// The parent is built in both cases; without underParent it just stands beside self, which is then
// at the top of the tree. The 37 degree turn and the 1.3 by 0.7 scale make world and local values
// differ on both axes, so a skipped conversion would show.
Tree makeTree(bool underParent) {
    GameObject* parent = CreateObject("Parent");
    parent->transform().setPosition({3, -2, 1});
    parent->transform().setRotation(Quat::euler(0, 0, 37));
    parent->transform().setLocalScale({1.3f, 0.7f, 1});
    GameObject* self = CreateObject("Self", underParent ? parent : nullptr);
    self->transform().setLocalPosition({0.5f, 1.5f, 2});
    self->transform().setLocalRotation(Quat::euler(0, 0, -12));
    GameObject* child = CreateObject("Child", self);
    child->transform().setLocalPosition({1, 0, 0});
    return {parent, self, child};
}

TEST(TransformPose, BothValuesAtOnceMatchTheTwoWritesExactly) {
    Runtime rt;
    const Vec3 p{7.25f, -1.5f, 2};
    const Quat q = Quat::angleAxis(81, {0, 0, 1});
    for (bool underParent : {false, true}) {
        SCOPED_TRACE(underParent ? "under a turned, scaled parent" : "at the top");
        // Two identical trees let each way of writing start from the same values.
        Tree once = makeTree(underParent);
        Tree twice = makeTree(underParent);
        // Versions are taken before the write, because only a difference from them shows that a
        // change was noticed.
        const uint64_t selfBefore = once.self->transform().version();
        const uint64_t childBefore = once.child->transform().version();
        once.self->transform().setPositionAndRotation(p, q);
        twice.self->transform().setPosition(p);
        twice.self->transform().setRotation(q);
        const Transform& a = once.self->transform();
        const Transform& b = twice.self->transform();
        // Local values are compared exactly, so both ways must round alike.
        EXPECT_EQ(a.localPosition().x, b.localPosition().x);
        EXPECT_EQ(a.localPosition().y, b.localPosition().y);
        EXPECT_EQ(a.localPosition().z, b.localPosition().z);
        EXPECT_EQ(a.localRotation(), b.localRotation());
        // World values get a tolerance, since under the parent p is converted to local space and
        // back, which can round.
        EXPECT_NEAR(a.position().x, p.x, 1e-4f);
        EXPECT_NEAR(a.position().y, p.y, 1e-4f);
        // The object and what is below it see the change, and the child's world pose follows.
        EXPECT_NE(a.version(), selfBefore);
        EXPECT_NE(once.child->transform().version(), childBefore);
        EXPECT_EQ(once.child->transform().position().x, twice.child->transform().position().x);
        EXPECT_EQ(once.child->transform().position().y, twice.child->transform().position().y);
    }
}

}  // namespace
