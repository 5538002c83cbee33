// The tyres the forklift flicks away, the camera's glance ahead and the wooden box on its lift.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/skeleton_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "engine/render/renderer.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/hints/finger_guides.h"
#include "levels/cardump/yard.h"

using namespace cardumptest;

namespace {
// Reads track 0 of the object's skeleton animation and gives null when it has no such component.
// The wait conditions below test the entry before asking its name, since null is expected until a
// throw is playing.
engine::TrackEntryPtr current(engine::GameObject& o) {
    auto* s = o.getComponent<engine::SkeletonAnimation>();
    return s ? s->GetCurrent(0) : nullptr;
}
}  // namespace

// Each row taps one tyre and follows it through: what changes at the tap, where the forklift
// stands when the throw starts, when input returns, and what is left in the tyre's place.
TEST(CardumpTyres, EachTyreIsApproachedThrownAndReplacedByItsRig) {
    struct Row {
        const char* name;
        // approach is the forklift's offset from the tyre's x as the throw starts. With -9 it
        // stops nine units to the left of the tyre.
        float roadY, standX, approach;
        const char* animation;
        int guide;
        // Chooses which barrier list the index below refers to, and with it the expected sounds
        // and end state.
        bool fromNoSound;
        size_t barrier;
    };
    const Row rows[] = {{"luntai", kYardY, 2, -5.5f, "throw1", 0, false, 0},
                        {"luntai3", kFarY, 328.5f, -5.5f, "throw2", 1, false, 3},
                        {"luntai2", kFarY, 361, -9, "throw", 7, true, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh scene for each row, so a barrier already switched off or a tyre already thrown
        // cannot make the next row pass.
        Yard y;
        engine::GameObject& tyre = y.find(r.name);
        const float tx = tyre.transform().position().x;
        game::Scene1Manager::Zones& zones =
            r.fromNoSound ? y.mgr->m_stopChaches_NoSound : y.mgr->m_stopChaches;
        y.place(r.standX, r.roadY);
        // Marked after the placing, so sounds made while the forklift settles are not counted as
        // the throw's.
        y.markNow();
        const double t0 = y.h.time();
        y.mgr->OnClickObject(tyre);
        y.h.step(0.45);
        EXPECT_FALSE(y.pickable(r.name));
        EXPECT_FALSE(zones[r.barrier]->gameObject().activeSelf());
        EXPECT_EQ(y.mgr->fingerGuides[r.guide]->transform().childCount(), 0u);
        ASSERT_TRUE(
            y.h.runUntil([&] { return current(tyre) && current(tyre)->animationName() == r.animation; }, 6));
        EXPECT_NEAR(y.x(), tx + r.approach, 0.15f);
        // The throw animation is taken to start 0.3 s after the forklift arrives, so the arrival
        // is reckoned back from the moment the animation is seen.
        const double arrivedAt = y.h.time() - 0.3;
        EXPECT_GT(arrivedAt, t0);
        // The std::string makes this compare the text; two char pointers would compare addresses.
        if (r.name == std::string("luntai")) EXPECT_TRUE(y.mgr->col_lajishan->enabled());
        if (r.name == std::string("luntai3")) EXPECT_TRUE(y.mgr->col_bigBox->enabled());
        EXPECT_EQ(y.played("wheel_fly"), !r.fromNoSound);
        const double back = y.untilInput(4);
        // 3.3 s from the arrival is 3.0 s from the moment the animation was seen.
        EXPECT_NEAR(y.h.time() - arrivedAt, 3.3, 0.05) << back;
        y.h.step(0.1);
        if (r.fromNoSound) {
            EXPECT_TRUE(y.played("tyre_into_water"));
            EXPECT_TRUE(y.mgr->luntaiRig->activeSelf()) << "the throw has ended";
            // For this tyre it is the renderers that must be off, while the other two must have
            // their whole object inactive.
            for (auto* rr : tyre.getComponents<engine::Renderer>()) EXPECT_FALSE(rr->enabled());
        } else {
            // In this branch the barrier index alone tells the tyres apart: 0 is luntai and 3 is
            // luntai3. A new row with another index would be checked against luntaiRig3.
            engine::GameObject& rig = *(r.barrier == 0 ? y.mgr->luntaiRig1 : y.mgr->luntaiRig3);
            EXPECT_TRUE(rig.activeSelf());
            EXPECT_FALSE(tyre.activeSelf());
        }
    }
}

TEST(CardumpTyres, TheTyreInTheWaterSplashesHalfASecondIntoItsThrow) {
    Yard y;
    engine::GameObject& tyre = y.find("luntai2");
    // Nine units to the left is the approach expected for this tyre, so hardly any drive comes
    // before the throw and the 2 s limit is enough.
    y.place(tyre.transform().position().x - 9, kFarY);
    y.mgr->OnClickObject(tyre);
    ASSERT_TRUE(y.h.runUntil([&] { return current(tyre) && current(tyre)->animationName() == "throw"; }, 2));
    y.markNow();
    // The splash is caught between two looks, silent at 0.45 s and heard by 0.55 s.
    y.h.step(0.45);
    EXPECT_FALSE(y.played("tyre_into_water"));
    y.h.step(0.1);
    EXPECT_TRUE(y.played("tyre_into_water"));
    EXPECT_FALSE(y.mgr->luntaiRig->activeSelf()) << "the throw is still running";
}

TEST(CardumpTyres, TheCameraPeekTurnsTheFollowOffForItsLengthAndComesBack) {
    Yard y;
    engine::GameObject& cam = engine::Camera::main()->gameObject();
    auto* follow = cam.getComponent<game::CameraController>();
    const float x0 = cam.transform().position().x;
    y.mgr->StartRoutine(y.mgr->IE_CameraPeek(2));
    // Checked with no frame run in between: the routine must switch the follow off as it starts,
    // or the follow could pull against the peek.
    EXPECT_FALSE(follow->enabled());
    y.h.step(1.0);
    EXPECT_NEAR(cam.transform().position().x, x0 + 7, 0.05f);
    EXPECT_FALSE(follow->enabled());
    // The looks at 1.95 s and 2.05 s close in on the 2 s passed to the routine.
    y.h.step(0.95);
    EXPECT_FALSE(follow->enabled());
    y.h.step(0.1);
    EXPECT_TRUE(follow->enabled());
    // Looser than the check at the far end, because the follow is on again by now and may already
    // be moving the camera.
    EXPECT_NEAR(cam.transform().position().x, x0, 0.3f);
}

// The box changes parent twice, from none to the forklift's arm and then to the lift, and the test
// reads its progress from that. The arrival flag is set beforehand to show that a stale one does
// not start the lifting early.
TEST(CardumpBox, TheBoxWaitsForItsOwnDriveAndRidesTheLiftAway) {
    Yard y;
    engine::GameObject& target = y.find("Xiangzi");
    engine::GameObject& box = *y.mgr->shengjiangti_Box;
    engine::GameObject& lift = *y.mgr->shengjiangti;
    const float tx = target.transform().position().x;
    y.place(tx - 6, kFarY);
    y.fork->arrivedTheTarget = true;  // left set by an earlier drive
    y.mgr->OnClickObject(target);
    y.h.step(0.5);
    EXPECT_FALSE(y.pickable("Xiangzi"));
    EXPECT_EQ(y.mgr->fingerGuides[5]->transform().childCount(), 0u);
    EXPECT_EQ(box.transform().parent(), nullptr) << "not lifted before the forklift is there";
    // It started 6 units short, so after half a second it must still be on its way.
    EXPECT_LT(y.x(), tx - 2.5f);
    ASSERT_TRUE(y.h.runUntil([&] { return box.transform().parent() == y.fork->moveableArm.get(); }, 5));
    const double liftStart = y.h.time();
    // The box's pop at the tap moves its pick target a little while the approach is measured.
    EXPECT_NEAR(y.x(), tx - 0.3f, 0.5f) << "slid under the box";
    auto* skel = box.getComponent<engine::SkeletonAnimation>();
    // The box's animation stands still as it is picked up and must be running again 1.1 s later.
    EXPECT_FLOAT_EQ(skel->timeScale, 0);
    y.h.step(1.1);
    EXPECT_FLOAT_EQ(skel->timeScale, 1);
    ASSERT_TRUE(y.h.runUntil([&] { return box.transform().parent() == &lift; }, 3));
    ASSERT_TRUE(y.h.runUntil([&] { return !lift.activeSelf(); }, 5));
    // Counted from the moment the arm took the box, not from the tap, so the length of the drive
    // does not matter.
    EXPECT_NEAR(y.h.time() - liftStart, 5.5, 0.1);
    EXPECT_NEAR(lift.transform().localPosition().y, 17, 0.05f);
    EXPECT_TRUE(y.fork->inputSubscribed);
}

// What the child sees of a throw: half way through it the tyre is drawn in the air between the
// forklift and the scrap heap it lands on, well above the road, and no longer where it lay.
TEST(CardumpTyres, AThrownTyreIsSeenInTheAirBetweenTheForkAndTheHeap) {
    // Set before the Yard is built, because its constructor hands the options to the harness.
    testsupport::HarnessOptions options;
    options.offscreen = true;
    Yard y(game::GameMode::NormalMode, options);
    engine::GameObject& tyre = y.find("luntai");
    const engine::Vec3 lay = tyre.transform().position();
    // The rig that takes the tyre's place marks where the throw ends.
    const float heapX = y.mgr->luntaiRig1->transform().position().x;
    y.place(2, kYardY);
    y.mgr->OnClickObject(tyre);
    ASSERT_TRUE(y.h.runUntil([&] { return current(tyre) && current(tyre)->animationName() == "throw1"; }, 6));
    y.h.step(0.45);
    // The picture is drawn where the camera stands now (it may still be following the forklift).
    const std::string path = (std::filesystem::temp_directory_path() / "dd_tyre_throw.png").string();
    std::string error;
    ASSERT_TRUE(y.h.session().screenshot(path, error)) << error;
    y.h.frames(1);
    const engine::Rect b = tyre.getComponent<engine::SkeletonRenderer>()->worldBounds();
    const engine::Vec2 centre{b.x + b.w / 2, b.y + b.h / 2};
    EXPECT_GT(centre.x, y.x() + 2.5f) << "past the fork";
    EXPECT_LT(centre.x, heapX) << "not yet at the heap";
    EXPECT_GT(b.y, kYardY + 1.5f) << "in the air";

    // No frame is stepped between reading the bounds and this picture, so the points worked out
    // from them fall on the tyre as drawn.
    ASSERT_TRUE(y.h.session().screenshot(path, error)) << error;
    rendertest::Picture pic(path);
    ASSERT_TRUE(pic.ok());
    const auto seen = [&](engine::Vec2 w) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint({w.x, w.y, 0});
        return pic.pixel(s.x, s.y);
    };
    // The three channels must sum to less than 270: 80, 85, 90 gives 255 and is dark, while 100,
    // 100, 100 gives 300 and is not.
    const auto dark = [](rendertest::Rgba c) { return c.r + c.g + c.b < 3 * 90; };  // the tyre's rubber
    // Rubber on both sides of the hub: most of a few points across the tread (its grey marks are
    // drawn too, so one point may fall on a light one).
    for (float side : {1.0f, -1.0f}) {
        int rubber = 0;
        // Samples at 0.30, 0.34, 0.38, 0.42 and, if float rounding lets it, 0.46 from the centre.
        // Each dark one adds 1.
        for (float d = 0.3f; d <= 0.46f; d += 0.04f) rubber += dark(seen(centre + engine::Vec2{side * d, 0}));
        EXPECT_GE(rubber, 3) << "side " << side;
    }
    // These two bright points back up the rubber count, which a wholly dark picture would also
    // pass.
    EXPECT_FALSE(dark(seen(centre + engine::Vec2{0, 1.2f}))) << "sky above it";
    EXPECT_FALSE(dark(seen({lay.x, lay.y + 0.4f}))) << "gone from where it lay";
}
