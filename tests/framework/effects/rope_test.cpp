// Ropes drawn as one line through their segments: hanging under gravity, segments breaking off,
// an existing line renderer, and the small line components.
#include "game/framework/effects/rope.h"

#include <gtest/gtest.h>

#include "engine/physics/joints2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "framework/effects/effects_scene.h"

namespace {

using namespace engine;
using fwtest::World;
using game::Rope;

// Checks the set-up after one frame, then the shape after the swing has settled. Four segments
// give four line points, and the segments' own sprites are switched off because the line is drawn
// in their place.
TEST(EffectsRope, HangsUnderGravityAsOneLine) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "rope"));
    w.h().frames(1);
    auto* rope = Find("Rope")->getComponent<Rope>();
    auto* line = rope->getComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_FLOAT_EQ(line->startWidth, 0.12f);
    EXPECT_EQ(line->sortingOrder, 3);
    for (SpriteRenderer* r : rope->gameObject().getComponentsInChildren<SpriteRenderer>(true))
        EXPECT_FALSE(r->enabled());
    // Laid out flat to the right of the beam, it swings down and comes to hang below it.
    w.h().step(8);
    // Starts at the height the rope hangs from. The first segment settles 0.5 below it and the
    // others 1 apart, so the expected heights are about 3.5, 2.5, 1.5 and 0.5.
    float lastY = 4;
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = Find("Segment" + std::to_string(i))->transform().position();
        EXPECT_NEAR(p.x, 0, 0.15f) << i;
        EXPECT_LT(p.y, lastY) << i << " lower than the one above";
        EXPECT_NEAR(lastY - p.y, i == 0 ? 0.5f : 1.f, 0.1f) << i << " joints hold";
        lastY = p.y;
        // Compared exactly, without a tolerance: the line has to hold the segment's world position
        // of this very frame, not that of an earlier one.
        EXPECT_EQ(line->getPosition(i), p) << "the line goes through segment " << i;
    }
}

TEST(EffectsRope, SegmentsBreakingOffShrinkTheLineAndAnEmptyRopeGoes) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "rope"));
    w.h().frames(2);
    GameObject* ropeObj = Find("Rope");
    auto* line = ropeObj->getComponent<LineRenderer>();
    Destroy(Find("Segment2"));
    w.h().frames(2);
    EXPECT_EQ(line->positionCount(), 3);
    // The points close up over the gap: index 2 belonged to Segment2 and now follows Segment3.
    EXPECT_EQ(line->getPosition(2), Find("Segment3")->transform().position());
    // The handle turns false once its object is gone, so it can still be tested after the rope has
    // removed itself, when the raw pointer must not be used.
    const Handle<GameObject> rope(ropeObj);
    for (const char* s : {"Segment0", "Segment1", "Segment3"}) Destroy(Find(s));
    w.h().frames(1);
    EXPECT_FALSE(rope) << "no segment left: the rope removed itself in the next frame";
    EXPECT_EQ(Find("Rope"), nullptr);
}

TEST(EffectsRope, AnExistingLineRendererKeepsItsMaterialAndGetsOnePointPerSegment) {
    World w;
    GameObject* o = CreateObject("Cable");
    // Inactive while it is put together, so that the rope finds the line renderer, the segments
    // and its own fields in place when it starts.
    o->setActive(false);
    auto* line = o->addComponent<LineRenderer>();
    auto mat = Material::create("Unlit/Color");
    line->setSharedMaterial(mat);
    // Deliberately not the number of segments: the rope has to raise it from 2 to 5.
    line->setPositionCount(2);
    for (int i = 0; i < 5; ++i)
        CreateObject("Seg" + std::to_string(i), o)->transform().setLocalPosition({float(i), 0, 0});
    auto* rope = o->addComponent<Rope>();
    rope->UseLineRenderer = true;
    rope->RenderOrder = 7;
    o->setActive(true);
    w.h().frames(2);
    EXPECT_EQ(line->sharedMaterial(), mat.get());
    EXPECT_EQ(line->positionCount(), 5);
    // Width is not set in this test, so the value comes from the component's fallback, and the
    // line's end width follows it.
    EXPECT_FLOAT_EQ(rope->Width, 0.5f) << "0 or less becomes 0.5";
    EXPECT_FLOAT_EQ(line->endWidth, 0.5f);
    EXPECT_EQ(line->sortingOrder, 7);
    EXPECT_EQ(line->getPosition(4), Vec3(4, 0, 0));
}

TEST(EffectsRope, DrawLineAndSortingOrder) {
    World w;
    GameObject* a = CreateObject("A");
    GameObject* b = CreateObject("B");
    b->transform().setPosition({2, 1, 0});
    GameObject* o = CreateObject("Cable");
    o->setActive(false);
    auto* line = o->addComponent<LineRenderer>();
    auto* draw = o->addComponent<game::DrawLine>();
    draw->path = {Handle<GameObject>(a), Handle<GameObject>(b)};
    draw->updateDrawing = true;
    o->setActive(true);
    // Read before any frame has run: the sorting order and the number of points are already set by
    // the activation itself.
    EXPECT_EQ(line->sortingOrder, 49);
    EXPECT_EQ(line->positionCount(), 2);
    w.h().step(0.1);
    EXPECT_EQ(line->getPosition(1), Vec3(2, 1, 0));
    // A gone path element keeps its last point; the others follow.
    Destroy(b);
    // Moved after the other end was destroyed, which shows that a gone element does not stop the
    // update of those still there.
    a->transform().setPosition({-1, 0, 0});
    w.h().step(0.1);
    EXPECT_EQ(line->getPosition(0), Vec3(-1, 0, 0));
    EXPECT_EQ(line->getPosition(1), Vec3(2, 1, 0));

    GameObject* other = CreateObject("Other");
    auto* l2 = other->addComponent<LineRenderer>();
    // The value is assigned only after the component was added to an active object, so the check
    // below waits a frame for it to reach the line.
    other->addComponent<game::LineRendererSortingOrder>()->sortingOrder = 12;
    w.h().frames(1);
    EXPECT_EQ(l2->sortingOrder, 12);
}

// The mover drives the head's velocity along x as 2 * sin(Time), and the head has to be kinematic
// for gravity and the joints not to pull it off that course.
TEST(EffectsRope, TheHeadMoversMakeTheHeadKinematicAndMoveIt) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "rope"));
    GameObject* ropeObj = Find("Rope");
    auto* swing = ropeObj->addComponent<game::RopeSlefMovementControl>();
    w.h().frames(2);
    auto* head = Find("Segment0")->getComponent<Rigidbody2D>();
    EXPECT_TRUE(head->isKinematic());
    w.h().step(0.5);
    // Uses the component's own Time rather than the 0.5 s stepped, as the frames run before it may
    // count too. The next check rules out a pass with both sides near zero.
    EXPECT_NEAR(head->velocity().x, 2 * std::sin(swing->Time), 0.05f);
    EXPECT_GT(head->velocity().x, 0.5f);
}

// The two limits lie on either side of the load of about 8 N: 5 gives way, 100 holds. The limit is
// set before the first step so that it applies from the start of the swing.
TEST(EffectsRope, ABreakableJointBreaksOnlyUnderALoadAboveItsBreakForce) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    for (const Case c : {Case{5, true}, Case{100, false}}) {  // the hanging rope pulls with about 8 N
        World w;
        ASSERT_TRUE(fxtest::loadEffectScene(w, "rope"));
        auto* joint = Find("Segment0")->getComponent<HingeJoint2D>();
        joint->breakForce = c.breakForce;
        w.h().step(3);
        // A broken joint is removed from its object, so it is looked up again here; the earlier
        // pointer may no longer be valid.
        EXPECT_EQ(Find("Segment0")->getComponent<HingeJoint2D>() == nullptr, c.breaks) << c.breakForce;
    }
}

}  // namespace
