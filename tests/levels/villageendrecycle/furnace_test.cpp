// The waste-to-energy plant seen by the child: the release box's edges, the bag's start shifted
// for wide screens, the fire button's heat (50 held physics steps after the burst, none within
// 0.5 s of a release), the timeline after the water boils and the battery bars' cycle, and drips
// only from the drops that may drip.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/villageendrecycle/village_end_recycle_manager.h"
#include "support/harness.h"

namespace {

using M = game::VillageEndRecycleManager;

TEST(FurnaceRules, TheReleaseBoxHoldsOnlyPointsStrictlyInside) {
    const engine::Vec4 box{-2, 0, 3, 4};  // left, bottom, right, top
    struct Case {
        engine::Vec3 p;
        bool inside;
    };
    const Case cases[] = {{{0, 1, 0}, true},  {{-2, 1, 0}, false},      {{3, 1, 0}, false},
                          {{0, 0, 0}, false}, {{0, 4, 0}, false},       {{-5, 1, 0}, false},
                          {{0, 9, 0}, false}, {{2.99f, 3.99f, 0}, true}};
    for (const Case& c : cases) EXPECT_EQ(M::IsInBox(c.p, box), c.inside) << c.p.x << "," << c.p.y;
}

TEST(FurnaceRules, WideScreensStartTheBagsFurtherLeft) {
    EXPECT_NEAR(M::AspectShift(4.0f / 3), 0, 1e-4f);
    EXPECT_NEAR(M::AspectShift(16.0f / 9), -3.413f, 1e-3f);
    EXPECT_NEAR(M::AspectShift(2), -5.12f, 1e-3f);
}

TEST(FurnaceRules, OnlyDropsBeforeTheLastDripAndShortArraysDripNothingOrTheFirst) {
    engine::Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(M::DripIndex(4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(M::DripIndex(0), -1);
    EXPECT_EQ(M::DripIndex(1), -1);
    EXPECT_EQ(M::DripIndex(2), 0);
}

struct FurnaceScene : ::testing::Test {
    std::unique_ptr<testsupport::Harness> h;
    void SetUp() override {
        h = std::make_unique<testsupport::Harness>();
        ASSERT_TRUE(h->loadScene("villageendrecycle"));
        h->frames(1);
        ASSERT_NE(mgr(), nullptr);
    }
    M* mgr() const { return engine::FindObjectOfType<M>(); }
    engine::Vec2 screenOf(engine::Vec3 w) const {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(w);
        return {s.x, s.y};
    }
    engine::Vec2 fireButton() const { return *h->screenPointOf(M::kFireButtonName); }
    // Drags bag n from where it is into the middle of the release box and lets go there.
    void dropIntoFurnace(int n) {
        engine::GameObject* bag = mgr()->garbages[static_cast<size_t>(n)].get();
        const engine::Vec4 b = mgr()->releaseBoxSize;
        h->drag(*h->screenPointOf(bag->name()), screenOf({(b.x + b.z) / 2, (b.y + b.w) / 2, 0}), 0.6);
    }
};

TEST_F(FurnaceScene, HeatCountsHeldStepsOnlyAfterTheBurstAndNotWithinHalfASecondOfARelease) {
    h->step(3);  // the bag rides to the furnace
    h->hold(fireButton(), 0.5);
    EXPECT_EQ(mgr()->heat(), 0) << "before the burst the button only shows the flame";
    dropIntoFurnace(0);
    h->step(0.1);
    ASSERT_FALSE(mgr()->garbages[0]->compareTag(M::kInteractive)) << "the bag burst in the furnace";
    h->hold(fireButton(), 0.4);  // 20 steps
    const int afterFirst = mgr()->heat();
    EXPECT_NEAR(afterFirst, 20, 2);
    h->hold(fireButton(), 0.3);  // within 0.5 s of the release: no flame, no heat
    EXPECT_EQ(mgr()->heat(), afterFirst);
    EXPECT_FALSE(mgr()->firing());
    h->step(0.6);
    h->hold(fireButton(), 1.0);
    EXPECT_EQ(mgr()->heat(), M::kHeatSteps);
    EXPECT_FALSE(mgr()->burning());
    h->step(1.1);
    EXPECT_TRUE(mgr()->burning()) << "ignition 1 s after the heat is reached";
}

TEST_F(FurnaceScene, AfterTheBoilingPowerStartsAtSixSecondsAndTheTitleIsAskedForOnceAtNine) {
    M* m = mgr();
    const size_t mark = h->trace().size();
    const double t0 = h->time();
    m->BoilWater();
    m->BoilWater();  // once only
    h->step(2.05);
    const engine::Vec3 cam = engine::Camera::main()->transform().position();
    EXPECT_NEAR(cam.x, M::kCameraAtBoiler.x, 0.01f);
    EXPECT_NEAR(cam.y, M::kCameraAtBoiler.y, 0.01f);
    EXPECT_FALSE(h->trace().contains("log", {{"text", "Game Over"}}, mark));
    ASSERT_TRUE(h->runUntilLog("Game Over", 5));
    EXPECT_NEAR(h->time() - t0, 6, 0.05);
    h->step(8.95 - (h->time() - t0));
    EXPECT_TRUE(h->events("scene_load_request", mark).empty());
    h->step(0.1);
    ASSERT_EQ(h->events("scene_load_request", mark).size(), 1u) << "the title is asked for at 9 s";
    EXPECT_EQ(h->events("scene_load_request", mark)[0].value("scene", ""), "title");
    EXPECT_TRUE(h->trace().contains("analytics", {{"name", "EndExpVillageEnd"}}, mark));
    // Battery bars (cycles from 7.5 s, 2.5 s each): bar 0 stays lit; bars 1-4 light 0.5 s apart
    // and go out together 2 s into a cycle.
    auto alpha = [&](size_t i) { return m->batteries[i]->color.a; };
    h->step(10.0 + 0.35 - (h->time() - t0));  // 0.35 s into the second cycle
    EXPECT_NEAR(alpha(0), 1, 0.01f);
    EXPECT_NEAR(alpha(1), 1, 0.05f);
    EXPECT_NEAR(alpha(2), 0, 0.01f);
    h->step(1.5);  // 1.85 s into it
    for (size_t i = 1; i <= 4; ++i) EXPECT_GT(alpha(i), 0.5f) << "bar " << i;
    h->step(0.5);  // 2.35 s: all out but bar 0
    EXPECT_NEAR(alpha(0), 1, 0.01f);
    for (size_t i = 1; i <= 4; ++i) EXPECT_LT(alpha(i), 0.05f) << "bar " << i;
    EXPECT_EQ(h->events("scene_load_request", mark).size(), 1u);
}

}  // namespace
