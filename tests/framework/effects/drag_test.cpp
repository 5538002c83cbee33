// Dragging with a finger: the limits of a backdrop wider than the view, the per-axis scale, the
// clamp, a second finger, and the two regressions (re-enable shift, stuck press).
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/effects/effects_scene.h"
#include "game/framework/effects/drag_object.h"

namespace {

using namespace engine;
using fwtest::World;
using game::DragObject;
using game::DragRangeObject;
using Side = DragRangeObject::Side;

Vec2 screenOf(const Vec3& world) {
    Vec3 s = Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

TEST(EffectsDrag, ComputeLimitsTable) {
    World w;
    GameObject* camObj = CreateObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({0, 0, -10});
    Camera* cam = camObj->addComponent<Camera>();
    cam->orthographicSize = 5;
    const float viewW = cam->aspect() * 5 * 2;  // about 17.79 on the 1334 x 750 test screen
    const float m = (30 - viewW) * 0.5f;        // about 6.11
    struct Case {
        const char* what;
        Vec2 range;
        Side side;
        Vec3 start;
        Vec3 placed;
        Vec2 xLimits, yLimits;
    };
    const Case cases[] = {
        {"left end in view", {30, 10}, Side::Left, {0, 0, 0}, {m, 0, 0}, {-m, m}, {0, 0}},
        {"right end in view", {30, 10}, Side::Right, {0, 0, 0}, {-m, 0, 0}, {-m, m}, {0, 0}},
        {"centred", {30, 10}, Side::Center, {0, 0, 0}, {0, 0, 0}, {-m, m}, {0, 0}},
        {"taller than the view", {30, 16}, Side::Center, {0, 1, 0}, {0, 1, 0}, {-m, m}, {-3, 3}},
        {"exactly as wide: limits collapse, z goes",
         {viewW, 10},
         Side::Left,
         {1, 0, 3},
         {1, 0, 0},
         {0, 0},
         {0, 0}},
        {"narrower than the view", {10, 4}, Side::Right, {2, 0, 0}, {2, 0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        GameObject* o = CreateObject("Backdrop");
        o->setActive(false);
        o->transform().setPosition(c.start);
        auto* d = o->addComponent<DragRangeObject>();
        d->MoveRange = c.range;
        d->side = c.side;
        o->setActive(true);
        const Vec3 p = o->transform().position();
        EXPECT_NEAR(p.x, c.placed.x, 1e-4) << c.what;
        EXPECT_NEAR(p.y, c.placed.y, 1e-4) << c.what;
        EXPECT_NEAR(p.z, c.placed.z, 1e-4) << c.what;
        EXPECT_NEAR(d->XLimits.x, c.xLimits.x, 1e-4) << c.what;
        EXPECT_NEAR(d->XLimits.y, c.xLimits.y, 1e-4) << c.what;
        EXPECT_NEAR(d->YLimits.x, c.yLimits.x, 1e-4) << c.what;
        EXPECT_NEAR(d->YLimits.y, c.yLimits.y, 1e-4) << c.what;
        // Switching it off and on (a visibility relay) does not shift it again.
        o->setActive(false);
        o->setActive(true);
        EXPECT_NEAR(o->transform().position().x, c.placed.x, 1e-4) << c.what << " after re-enable";
        d->ResetPosition();
        EXPECT_NEAR(o->transform().localPosition().x, c.placed.x, 1e-4) << c.what << " reset";
        Destroy(o);
        w.h().frames(1);
    }
    EXPECT_NEAR(m, 6.11f, 0.01f);
}

TEST(EffectsDrag, FollowsTheFingerAlongItsScaledAxes) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "drag"));
    w.h().frames(1);
    GameObject* slider = Find("Slider");
    auto* drag = slider->getComponent<DragObject>();
    const Vec2 start = screenOf(slider->transform().position());
    w.h().down(start);
    w.h().frames(2);
    EXPECT_TRUE(drag->Pressed);
    // Past the drag threshold in one move: the first drag only records the point.
    w.h().move(start + Vec2{60, 30});
    w.h().frames(1);
    EXPECT_TRUE(drag->DragStarted);
    EXPECT_EQ(slider->transform().position(), Vec3(0, 0, 0));
    // Later drags move by the plane offset, here along local x only (_DragScale (1, 0)).
    w.h().move(start + Vec2{60 + 150, 30 + 75});
    w.h().frames(1);
    const float ppu = 750.f / 10;  // pixels per world unit
    EXPECT_NEAR(slider->transform().position().x, 150 / ppu, 1e-3);
    EXPECT_FLOAT_EQ(slider->transform().position().y, 0);

    // A second finger on the held object neither takes it over nor releases it.
    const Vec2 now = screenOf(slider->transform().position());
    w.h().down(now, 1);
    w.h().frames(2);
    w.h().move(now + Vec2{-200, 0}, 1);
    w.h().frames(2);
    EXPECT_NEAR(slider->transform().position().x, 150 / ppu, 1e-3);
    w.h().up(1);
    w.h().frames(2);
    EXPECT_TRUE(drag->Pressed);
    w.h().move(start + Vec2{60 + 225, 30});
    w.h().frames(1);
    EXPECT_NEAR(slider->transform().position().x, 225 / ppu, 1e-3);
    w.h().up();
    w.h().frames(2);
    EXPECT_FALSE(drag->Pressed);
}

TEST(EffectsDrag, RangeFormStaysInsideItsLimits) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "drag_range"));
    w.h().frames(1);
    GameObject* backdrop = Find("Backdrop");
    auto* d = backdrop->getComponent<DragRangeObject>();
    const float m = d->XLimits.y;
    EXPECT_NEAR(backdrop->transform().position().x, m, 1e-4) << "left end in view at the start";
    struct Case {
        float dx, dy;  // screen pixels
        float expectX;
    };
    const Case cases[] = {
        {900, 300, m}, {-400, 0, m - 400 / 75.f}, {-1200, -200, -m}, {300, 0, -m + 300 / 75.f}};
    for (const Case& c : cases) {
        const Vec2 from{667, 375};
        w.h().down(from);
        w.h().frames(2);
        w.h().move(from + Vec2{c.dx > 0 ? 50.f : -50.f, 0});  // past the threshold: recorded only
        w.h().frames(1);
        w.h().move(from + Vec2{(c.dx > 0 ? 50.f : -50.f) + c.dx, c.dy});
        w.h().frames(1);
        w.h().up();
        w.h().frames(2);
        EXPECT_NEAR(backdrop->transform().position().x, c.expectX, 1e-3) << c.dx;
        EXPECT_FLOAT_EQ(backdrop->transform().position().y, 0) << "no vertical room";
    }
}

TEST(EffectsDrag, ACancelledOrUnfinishedPressDoesNotBlockTheNextGrab) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "drag"));
    w.h().frames(1);
    GameObject* slider = Find("Slider");
    auto* drag = slider->getComponent<DragObject>();
    const Vec2 start = screenOf({0, 0, 0});

    // A cancelled touch.
    w.h().down(start);
    w.h().frames(2);
    ASSERT_TRUE(drag->Pressed);
    w.h().input().inject(InputEvent::touchCancel(0));
    w.h().frames(2);
    EXPECT_FALSE(drag->Pressed);

    // A press that never sees its release because the object was switched off meanwhile.
    w.h().down(start);
    w.h().frames(2);
    ASSERT_TRUE(drag->Pressed);
    drag->setEnabled(false);
    EXPECT_FALSE(drag->Pressed);
    drag->setEnabled(true);
    w.h().input().inject(InputEvent::touchCancel(0));
    w.h().frames(2);

    // Either way the next finger grabs it again.
    w.h().down(start);
    w.h().frames(2);
    EXPECT_TRUE(drag->Pressed);
    w.h().move(start + Vec2{60, 0});
    w.h().frames(1);
    w.h().move(start + Vec2{135, 0});
    w.h().frames(1);
    EXPECT_NEAR(slider->transform().position().x, 1, 1e-3);
    w.h().up();
    w.h().frames(2);
}

}  // namespace
