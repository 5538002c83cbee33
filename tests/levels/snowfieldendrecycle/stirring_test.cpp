// Stirring the pulp: only clockwise circling around the paddle's screen point counts, degree for
// degree, the water colour follows what is left, and three turns start the outflow once. The
// boxes fall apart in the water and their pieces dissolve, however the two fades share the list.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/scenery/collider2d_event.h"
#include "pulping_scene.h"

namespace pulpingtest {
namespace {

using engine::GesturePhase;

// The tests feed hand-made finger positions straight into the manager's stir handler, then read
// back the degrees left, the paddle angle, the bubble rate and the water colour. Each test loads
// its own copy of the scene, so no state carries over between tests, while the updates inside one
// test build on each other and must keep their order. Time passes when the harness steps it, which
// is how the delayed outflow, the box break-up and the fades are reached. Angles are compared
// through a helper that copes with the wrap at 360: for 355 and 5 the raw difference is 350, and
// the smaller of 350 and 10 is returned.
float turnBetween(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

TEST(SnowfieldPulpStir, OnlyClockwiseCirclingAroundThePaddleCounts) {
    PulpingScene s;
    s.h.frames(2);
    const engine::Vec2 c = s.screenOf(s.paddle());
    struct Row {
        const char* what;
        engine::Vec2 finger;  // offset from the paddle's screen point
        float left;           // stirDegreesLeft after the update
        float paddleTurn;     // the paddle's turn by this update
        bool calm;
        float bubbles;
    };
    const float busy = s.m->rollWheelPtEmission;
    const engine::Vec2 at80 = PulpingScene::around({0, 0}, 150, 80);
    // The rows run in order on one scene, and each turn is measured from the finger position of
    // the row before. The count therefore goes 1080, 1070, 1060 and then stays. Going back from 70
    // to 80 degrees turns the paddle by 1 degree but gives nothing back, and a jump of 180 degrees
    // has no direction, so it turns nothing.
    const Row rows[] = {
        {"first update only records", PulpingScene::around({0, 0}, 150, 90), 1080, 0, true, 0},
        {"10 degrees clockwise", at80, 1070, 10, false, busy},
        {"10 more clockwise, further out", PulpingScene::around({0, 0}, 250, 70), 1060, 10, false, busy},
        {"10 degrees anticlockwise", at80, 1060, 1, false, 0},
        {"straight across", -at80, 1060, 0, false, 0},
        {"finger still", -at80, 1060, 0, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Read before the drag, so the difference below is the turn made by this one update.
        const float before = s.paddleAngle();
        s.m->OnStirDrag(PulpingScene::drag(GesturePhase::Updated, c + r.finger));
        EXPECT_NEAR(s.m->stirDegreesLeft, r.left, 0.01f);
        EXPECT_NEAR(turnBetween(s.paddleAngle(), before), r.paddleTurn, 0.05f);
        EXPECT_EQ(s.m->isCalm, r.calm);
        EXPECT_FLOAT_EQ(s.m->bubble->rateOverTime, r.bubbles);
    }
}

TEST(SnowfieldPulpStir, TheWaterTurnsFromBlueToPulpBrownAndThreeTurnsStartTheOutflowOnce) {
    using M = SnowfieldEndRecycleManager;
    // The start colour is compared with a small tolerance, while the end colour has to match
    // exactly.
    const engine::Color start = M::WaterColour(M::kStirDegrees), end = M::WaterColour(0);
    EXPECT_NEAR(start.r, M::kWaterStart.r, 1e-5f);
    EXPECT_NEAR(start.g, M::kWaterStart.g, 1e-5f);
    EXPECT_NEAR(start.b, M::kWaterStart.b, 1e-5f);
    EXPECT_EQ(end, M::kWaterEnd);

    PulpingScene s;
    s.h.frames(2);
    EXPECT_EQ(s.m->skel_waterInPot->color, M::kWaterStart);
    // 540 is half of the 1080 degrees, so the red channel must lie midway between its start and
    // end values.
    s.stirClockwise(540);
    EXPECT_FALSE(s.m->pulpStarted);
    const engine::Color half = s.m->skel_waterInPot->color;
    EXPECT_NEAR(half.r, (M::kWaterStart.r + M::kWaterEnd.r) / 2, 0.01f);
    // This call begins again at 90 degrees, opposite the 270 where the last one stopped, and such
    // a half-turn jump counts for nothing. The 560 degrees that follow exceed the remaining 540 by
    // 20, which shows that the count stops at exactly 0 and does not go negative.
    s.stirClockwise(560);
    EXPECT_TRUE(s.m->pulpStarted);
    EXPECT_EQ(s.m->stirDegreesLeft, 0);
    EXPECT_EQ(s.m->skel_waterInPot->color, M::kWaterEnd);
    // The mark is set after the outflow has started, yet one loop sound is still counted from
    // here, so the sound begins during the steps below and not in the drag call itself.
    const size_t mark = s.h.trace().size();
    s.stirClockwise(720);  // stirring on starts nothing more
    s.h.step(3);
    EXPECT_EQ(s.h.trace().count("sound_play", {{"clip", "pupl_fall_loop"}}, mark), 1u) << "one outflow";
    s.m->OnStirDrag(PulpingScene::drag(GesturePhase::Ended, {0, 0}));
    EXPECT_TRUE(s.m->isCalm);
}

TEST(SnowfieldPulpBoxes, ABoxInTheWaterFallsApartAndOneThatNeverGetsThereStaysWhole) {
    PulpingScene s;
    engine::GameObject& dry = *s.m->boxes.back();
    dry.transform().setPosition({8, -4.5f, 0});  // it will land on the floor beside the pot
    s.h.step(2.2);
    engine::GameObject& wet = *s.m->boxes.front();
    ASSERT_TRUE(s.h.runUntil([&] { return wet.getComponent<game::Collider2DEvent>() == nullptr; }, 4))
        << "the relay goes once the box reaches the water";
    EXPECT_NE(wet.getComponent<engine::Rigidbody2D>(), nullptr) << "the box holds together for 2 s";
    // Just over the 2 s for which the box holds together, so its own body and collider must be
    // gone and the pieces must move by themselves.
    s.h.step(2.1);
    EXPECT_EQ(wet.getComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(wet.getComponent<engine::Collider2D>(), nullptr);
    for (auto& piece : wet.children()) {
        EXPECT_TRUE(piece->getComponent<engine::Collider2D>()->enabled());
        EXPECT_FALSE(piece->getComponent<engine::Rigidbody2D>()->isKinematic());
    }
    s.h.step(2);
    for (auto& piece : wet.children()) {
        const engine::Vec3 at = piece->transform().position();
        EXPECT_TRUE(at.y > 2.3f && at.y < 4.6f && std::abs(at.x) < 2.8f)
            << "the pieces float in the pot, not at (" << at.x << ", " << at.y << ")";
    }
    // By now the other box has broken up, so the break-up depends on reaching the water and not on
    // time since the start.
    EXPECT_NE(dry.getComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_NE(dry.getComponent<engine::Collider2D>(), nullptr);
}

TEST(SnowfieldPulpBoxes, EveryPieceDissolvesAndTheRepeatingFadeStopsItself) {
    for (uint32_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        PulpingScene s;
        // Seeding after the load means that random numbers drawn while loading do not shift the
        // sequence used by the steps below. Three seeds try different orders of fading.
        engine::Random::seed(seed);
        s.h.step(6.5);  // the repeating fade has begun
        s.stirClockwise(1080);
        s.h.step(20);
        EXPECT_TRUE(s.m->boxPieces.empty());
        EXPECT_FALSE(s.m->IsInvoking("FadeRandomBoxPiece"));
        for (auto& box : s.m->boxes)
            for (auto& piece : box->children()) {
                // A piece may end in either of two ways, switched off (itself or a parent) or
                // still active but faded to nothing, and both count as dissolved.
                const bool gone = !piece->activeInHierarchy() ||
                                  piece->getComponent<engine::SpriteRenderer>()->color.a < 0.01f;
                EXPECT_TRUE(gone) << "a piece still shows";
            }
    }
}

}  // namespace
}  // namespace pulpingtest
