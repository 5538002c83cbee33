// The ruins' fish and smashable scenery: a fish stays in its area and turns only out of view, a
// fish placed outside its area (or an area given the wrong way round) never hangs the game, and
// a smash object with fewer broken sprites than parts bursts without reading past its list.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/buildingruins/scene3_fish.h"
#include "game/levels/buildingruins/scene3_smash_object.h"
#include "ruins_bench.h"

using game::Scene3Fish;
using ruinstest::RuinsBench;

namespace {

// The area holds the lower corner in x and y and the upper corner in z and w: {0, 0, 20, 6} runs
// from 0 to 20 across and from 0 to 6 up.
Scene3Fish* MakeFish(engine::Vec3 at, engine::Vec4 area) {
    auto* o = engine::CreateObject("Fish");
    o->transform().setPosition(at);
    o->addComponent<engine::SpriteRenderer>();
    auto* f = o->addComponent<Scene3Fish>();
    // Set before the caller runs the first frame, so the fish never has to swim with an area that
    // is not yet filled in.
    f->activeSize = area;
    f->forwordDirScaleX = 1;
    return f;
}

}  // namespace

TEST(RuinsFish, SwimsInsideItsAreaWithoutOvershootAndTurnsOnlyOutOfView) {
    RuinsBench b;
    ASSERT_TRUE(b.ok());
    Scene3Fish* f = MakeFish({5, 2, 0}, {0, 0, 20, 6});
    b.h.frames(3);
    int flipsInView = 0;
    float lastScale = f->transform().localScale().x;
    for (int frame = 0; frame < 3000; ++frame) {
        // Switches at frames 0, 400 and so on up to 2800, eight times in all.
        if (frame % 400 == 0) f->offScreen = !f->offScreen;  // in and out of view in turns
        const engine::Vec3 before = f->transform().position();
        // Target and position are noted before the step, because the fish may choose a new target
        // during it.
        const engine::Vec3 t = f->target;
        b.h.frames(1);
        const engine::Vec3 p = f->transform().position();
        // The small slack allows for float rounding, not for a real step over the edge.
        ASSERT_GE(p.x, -0.001f);
        ASSERT_LE(p.x, 20.001f);
        ASSERT_GE(p.y, -0.001f);
        ASSERT_LE(p.y, 6.001f);
        ASSERT_EQ(p.z, 0);
        // Compared only if the target stayed the same and the fish did not land right on it. With
        // a target at 5, a fish at 4.9 may stop at 5 but must not turn up at 5.1.
        if (f->target.x == t.x && p.x != t.x)
            ASSERT_EQ(p.x > t.x, before.x > t.x) << "a step never carries it past its target";
        const float s = f->transform().localScale().x;
        // The sign of the x scale is the way the fish faces. A change of sign counts only while
        // the fish is in view.
        if ((s > 0) != (lastScale > 0) && !f->offScreen) ++flipsInView;
        lastScale = s;
    }
    // A turn that started out of view may finish its half-second tween in view: allow that one.
    EXPECT_LE(flipsInView, 8);
}

TEST(RuinsFish, AFishOutsideItsAreaOrAnAreaTheWrongWayRoundDoesNotHang) {
    struct Case {
        const char* what;
        engine::Vec3 at;
        engine::Vec4 area;
    };
    const Case cases[] = {
        {"far outside", {500, 2, 0}, {0, 0, 20, 6}},
        {"min above max", {5, 2, 0}, {20, 6, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RuinsBench b;
        ASSERT_TRUE(b.ok());
        Scene3Fish* f = MakeFish(k.at, k.area);
        b.h.frames(3);
        // That these calls return at all is half of the test. The target is then checked to lie in
        // the area even though the fish may not.
        f->PickTarget(f->randomRate);
        f->PickTarget(f->randomRate, true);
        // Sorted here because the second case has its corners swapped: {20, 6, 0, 0} still means 0
        // to 20 across.
        const float lo = std::min(k.area.x, k.area.z), hi = std::max(k.area.x, k.area.z);
        EXPECT_GE(f->target.x, lo);
        EXPECT_LE(f->target.x, hi);
    }
}

// The start at x = 0 is the point of this test: zero is a real place in the middle of this area
// and must not upset the choice of direction.
TEST(RuinsFish, AFishStartingAtZeroDoesNotTurnOnItsFirstTarget) {
    RuinsBench b;
    ASSERT_TRUE(b.ok());
    Scene3Fish* f = MakeFish({0, 2, 0}, {-10, 0, 10, 6});
    f->dir = 1;
    b.h.frames(3);
    // Longer than the half second that a turn takes, so a turn begun on the first target would
    // show in the scale.
    b.h.step(0.6);
    EXPECT_EQ(f->transform().localScale().x, 1);
}

TEST(RuinsSmash, SmashDentsAndSmashApartFliesEveryPartEvenWithTooFewSprites) {
    RuinsBench b;
    ASSERT_TRUE(b.ok());
    auto* o = engine::CreateObject("Barrel");
    o->transform().setPosition({10, 0, 0});
    o->addComponent<engine::SpriteRenderer>();
    auto* s = o->addComponent<game::Scene3SmashObject>();
    s->smashedSprite = engine::SpriteRef{"sprites/cardump/tyre.svg"};
    s->Smash();
    // Lets the first dent play out before the second. Each moves the barrel 0.5 to the right, so
    // it goes from 10 to 11 and its height ends where it began.
    b.h.step(0.45);
    s->Smash();
    b.h.step(0.5);
    EXPECT_NEAR(o->transform().position().x, 11, 0.01f);
    EXPECT_NEAR(o->transform().position().y, 0, 0.01f);
    EXPECT_EQ(o->getComponent<engine::SpriteRenderer>()->sprite.path, s->smashedSprite.path);

    // Three parts, one broken sprite.
    auto* apart = engine::CreateObject("Crate");
    auto* a = apart->addComponent<game::Scene3SmashObject>();
    std::vector<engine::GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        auto* p = engine::CreateObject("part", apart);
        // The parts stand at x = 0, 1 and 2 under the crate, so the first one starts at zero and
        // any flight to the right shows directly in its x.
        p->transform().setLocalPosition({static_cast<float>(i), 5, 0});
        p->addComponent<engine::SpriteRenderer>()->sprite =
            engine::SpriteRef{"sprites/cardump/wooden_box.svg"};
        parts.push_back(p);
    }
    // One sprite for three parts: the first part takes it, and the last, which has none of its
    // own, keeps the picture it had.
    a->smashedSprites = {engine::SpriteRef{"sprites/cardump/tyre.svg"}};
    a->SmashApart();
    EXPECT_EQ(parts[0]->getComponent<engine::SpriteRenderer>()->sprite.path, "sprites/cardump/tyre.svg");
    EXPECT_EQ(parts[2]->getComponent<engine::SpriteRenderer>()->sprite.path,
              "sprites/cardump/wooden_box.svg");
    // Checked before any time passes: SmashApart gives each part its one body at once, with or
    // without a broken sprite.
    for (auto* p : parts) EXPECT_EQ(p->getComponents<engine::Rigidbody2D>().size(), 1u);
    b.h.step(0.5);
    EXPECT_GT(parts[0]->transform().position().x, 0.5f) << "the parts fly off to the right";
    // Now 3.9 s after the burst, and the crate must still be there. The next step brings it to 4.1
    // s, so it is switched off at about 4 s.
    b.h.step(3.4);
    EXPECT_TRUE(apart->activeSelf());
    b.h.step(0.2);
    EXPECT_FALSE(apart->activeSelf());
}
