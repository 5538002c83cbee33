// The water cannon of the steel works on its own: one step of following the finger inside its
// rectangle, the glide home cut short by a new drag, and the jet starting.
#include "game/levels/common/water_shooter.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "support/harness.h"

namespace {

struct Shooter {
    testsupport::Harness h;
    game::WaterShooter* w = nullptr;
    Shooter() {
        EXPECT_TRUE(h.loadScene("buildingruinsendrecycle"));
        w = engine::FindObjectOfType<game::WaterShooter>();
        EXPECT_NE(w, nullptr);
    }
    // The tests move and measure the shooter object, not the object that carries the WaterShooter
    // component.
    engine::Transform& t() { return w->shooter->transform(); }
};

}  // namespace

TEST(WaterShooter, OneDragStepClosesATenthOfTheWayInsideTheRange) {
    struct Case {
        const char* what;
        engine::Vec3 finger;
        engine::Vec2 clamped;
    };
    // The scene's range: x 12 to 25, y -2.2 to 4.2.
    const Case cases[] = {
        {"inside", {18, 1, 0}, {18, 1}},
        {"beyond the left edge", {2, 1, 0}, {12, 1}},
        {"beyond the right edge", {40, 1, 0}, {25, 1}},
        {"below", {18, -9, 0}, {18, -2.2f}},
        {"above", {18, 9, 0}, {18, 4.2f}},
        {"beyond a corner", {40, 9, 0}, {25, 4.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shooter s;
        // Starting from (20, 2), a finger at (18, 1) gives 20 + 0.1 * (18 - 20) = 19.8 and 2 + 0.1
        // * (1 - 2) = 1.9. A finger at x = 40 is first clamped to 25 and gives 20.5, not 22.
        s.t().setPosition({20, 2, 0.5f});
        s.w->DragTo(c.finger);
        const engine::Vec3 p = s.t().position();
        EXPECT_NEAR(p.x, 20 + 0.1f * (c.clamped.x - 20), 1e-4f);
        EXPECT_NEAR(p.y, 2 + 0.1f * (c.clamped.y - 2), 1e-4f);
        EXPECT_NEAR(p.z, 0.45f, 1e-4f) << "z too moves a tenth towards 0";
        EXPECT_FLOAT_EQ(s.w->waterDropParticle->rateOverTime, s.w->emissionRate.y);
    }
}

TEST(WaterShooter, ANewDragStopsTheGlideHomeWhereItIs) {
    Shooter s;
    const engine::Vec3 home = s.t().position();
    // The offset (-4, -3) puts the shooter 5 units from home. After half a second it must have
    // moved, so less than 4.5 remain, but it must not have arrived yet.
    s.t().setPosition(home + engine::Vec3{-4, -3, 0});
    s.w->ReturnShooter();
    EXPECT_FLOAT_EQ(s.w->waterDropParticle->rateOverTime, s.w->emissionRate.x) << "slow at once";
    s.h.step(0.5);
    const engine::Vec3 mid = s.t().position();
    EXPECT_GT((mid - home).length(), 0.1f);
    EXPECT_LT((mid - home).length(), 4.5f);
    // Dragging to where the shooter already stands hardly moves it, so any later movement would
    // come from the glide. The full second that follows gives a glide still running time to show
    // itself.
    s.w->DragTo(mid);
    s.h.step(1.0);
    EXPECT_LT((s.t().position() - mid).length(), 1e-3f) << "no later snap home";
}

TEST(WaterShooter, StartShootingRunsTheJet) {
    Shooter s;
    EXPECT_FALSE(s.w->waterDropParticle->isPlaying());
    s.w->StartShooting();
    EXPECT_FLOAT_EQ(s.w->cursorChangeLinear->speed, game::WaterShooter::kJetSpeed);
    EXPECT_TRUE(s.w->waterDropParticle->isPlaying());
    // The distance is read after the start and compared with a later one, so the check does not
    // depend on where on the curve the drop begins.
    const float before = s.w->cursorChangeLinear->distance;
    s.h.step(0.2);
    EXPECT_GT(s.w->cursorChangeLinear->distance, before) << "the jet's drop runs along the curve";
}
