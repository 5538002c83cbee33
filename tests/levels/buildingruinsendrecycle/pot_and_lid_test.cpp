// Loading the pot and closing its lid, as the child does it: where a released part goes, two
// parts carried at once, the hand-over to the lid, and the lid's paths, each of which must start
// the melt exactly once.
#include "engine/anim/skeleton_renderer.h"
#include "levels/buildingruinsendrecycle/steel_works_fixture.h"

using namespace steeltest;

namespace {
// The part must carry a SkeletonRenderer, since the component is dereferenced without a check.
int order(const SteelPart& p) {
    return p.gameObject().getComponent<engine::SkeletonRenderer>()->sortingOrder;
}
}  // namespace

// The part's own collider is off while it is carried, so no zone is entered then: a part let go
// over the pot must still count as in the pot, or the game could never be won.
TEST(SteelPot, APartLetGoOverThePotFallsInForGood) {
    Works w;
    SteelPart& p = w.part(0);
    w.carry(p, kOverPot);
    EXPECT_TRUE(p.gameObject().compareTag("Untagged"));
    EXPECT_EQ(order(p), BuildingRuinRecycleManager::kInPotOrder);
    EXPECT_FLOAT_EQ(Works::body(p)->gravityScale, 1);
    // Gravity is on at full scale as soon as the part is let go, so two seconds are enough for it
    // to drop from the release height of -0.6 to below -1.2. The lower bound of -4.3 fails a part
    // that falls on through the pot.
    w.h.step(2);
    EXPECT_NEAR(p.transform().position().x, BuildingRuinRecycleManager::kPotX, 0.6f);
    EXPECT_LT(p.transform().position().y, -1.2f) << "down inside the pot";
    EXPECT_GT(p.transform().position().y, -4.3f);
    // Counting from this mark leaves out whatever the carry itself put in the trace, so a click
    // found later can come from the second touch alone.
    const size_t mark = w.h.trace().size();
    w.h.down(Works::screen(p.transform().position()));
    w.h.frames(2);
    w.h.up();
    EXPECT_EQ(w.h.trace().count("sound_play", {{"clip", "click"}}, mark), 0u) << "never picked again";
}

TEST(SteelPot, APartLetGoElsewhereFliesHomeAndCanBePickedAgain) {
    Works w;
    SteelPart& p = w.part(1);
    // The release point at (-20, 2) is away from the pot, so the tag must stay "Interactive"; that
    // tag is what tells a part still in play from one in the pot.
    w.carry(p, kBesideHeap);
    EXPECT_TRUE(p.gameObject().compareTag("Interactive"));
    // The part is caught just as it reaches home. Gravity is back on by then, so y gets a wider
    // tolerance than x, and after two more seconds the part must lie below -2.
    w.h.step(1.05);
    EXPECT_NEAR(p.transform().position().x, BuildingRuinRecycleManager::kHeapHome.x, 0.05f);
    EXPECT_NEAR(p.transform().position().y, BuildingRuinRecycleManager::kHeapHome.y, 0.1f);
    EXPECT_FLOAT_EQ(Works::body(p)->gravityScale, 1) << "dropped back on the heap";
    w.h.step(2);
    EXPECT_LT(p.transform().position().y, -2) << "it fell onto the heap";
    // The second carry proves that the flight home left the part fully usable: it can be picked up
    // again and still counts once it is over the pot.
    w.carry(p, kOverPot);
    EXPECT_TRUE(p.gameObject().compareTag("Untagged"));
}

TEST(SteelPot, TwoFingersCarryTwoPartsAndAHeldPartIsNotTakenTwice) {
    Works w;
    SteelPart& a = w.part(0);
    SteelPart& b = w.part(3);
    const engine::Vec3 aTo{-22, 1.5f, 0}, bTo{-18, 0.5f, 0};
    const engine::Vec3 aFrom = a.transform().position(), bFrom = b.transform().position();
    w.h.down(Works::screen(aFrom), 0);
    w.h.down(Works::screen(bFrom), 1);
    // Both fingers advance a fifteenth of their way in the same frame, so the two drags truly
    // overlap. At i = 15 the factor is 1 and each finger stands exactly on its target.
    for (int i = 1; i <= 15; ++i) {
        w.h.move(Works::screen(aFrom + (aTo - aFrom) * (i / 15.0f)), 0);
        w.h.move(Works::screen(bFrom + (bTo - bFrom) * (i / 15.0f)), 1);
        w.h.frames(1);
    }
    w.h.step(0.3);
    // Each follows its own finger (keeping where on the part the finger took it).
    EXPECT_NEAR(a.transform().position().x, aTo.x, 0.4f);
    EXPECT_NEAR(a.transform().position().y, aTo.y, 0.4f);
    EXPECT_NEAR(b.transform().position().x, bTo.x, 0.4f);
    EXPECT_NEAR(b.transform().position().y, bTo.y, 0.4f);
    const size_t mark = w.h.trace().size();
    // Finger 2 goes down on the part that finger 0 still holds. A second pick of the same part
    // would show up as another click after the mark.
    w.h.down(Works::screen(a.transform().position()), 2);
    w.h.frames(3);
    EXPECT_EQ(w.h.trace().count("sound_play", {{"clip", "click"}}, mark), 0u)
        << "a third finger takes nothing";
    // The fingers lift one after the other. Neither finger 2, which holds nothing, nor finger 0,
    // which holds the first part, may release the part under finger 1.
    w.h.up(2);
    w.h.up(0);
    w.h.frames(2);
    EXPECT_TRUE(b.isPressed) << "the other part is still carried";
    w.h.up(1);
}

TEST(SteelPot, TheLastPartHandsTheFingersToTheLidOnce) {
    Works w;
    // The condition i + 1 < size leaves the last part on the heap: with five parts, i runs from 0
    // to 3. Written this way it also ends at once for an empty list, where size() - 1 would wrap
    // around.
    for (size_t i = 0; i + 1 < w.m->steelParts.size(); ++i) w.carry(w.part(i), kOverPot);
    ASSERT_TRUE(w.h.tap(w.lid()));
    // Four seconds is longer than the 3 s a tapped lid needs to start the melt in the test below,
    // so a tap wrongly accepted would be noticed here. The lid must also still be at the upper end
    // of its range.
    w.h.step(4);
    EXPECT_FALSE(w.m->meltStarted()) << "the lid does nothing before every part is in";
    EXPECT_NEAR(w.lid().transform().position().y, w.m->lidDragRange.y, 1e-3f);
    w.carry(w.part(w.m->steelParts.size() - 1), kOverPot);
    EXPECT_TRUE(w.m->lidInputArmed());
    EXPECT_FALSE(w.m->col_Pot->enabled());
    // The lid's hint comes with a delay after the last part is in, so the guide is looked up after
    // 1.1 s and not at once.
    w.h.step(1.1);
    EXPECT_NE(w.m->m_fingerGuideMgr->LiveGuide(BuildingRuinRecycleManager::kLidHint), nullptr);
    const size_t mark = w.h.trace().size();
    w.h.down(Works::screen({-24, -3.5f, 0}));
    w.h.frames(2);
    w.h.up();
    EXPECT_EQ(w.h.trace().count("sound_play", {{"clip", "click"}}, mark), 0u) << "the heap no longer answers";
}

struct LidCase {
    const char* what;
    enum { Tap, PullToSeat, PullHalfway, TapWhilePulling } how;
    // A tap is timed against this value. For the pulls just its sign matters: with 0 the melt must
    // already have started before the finger lifts.
    double meltAfter;  // seconds after the lift; < 0: no melt yet
};

TEST(SteelPot, EveryWayOfClosingTheLidStartsTheMeltOnce) {
    const LidCase cases[] = {
        {"a quick tap", LidCase::Tap, 3.0},
        {"pulled down onto the pot", LidCase::PullToSeat, 0.0},
        {"pulled half way", LidCase::PullHalfway, -1},
        {"tapped by a second finger while pulled", LidCase::TapWhilePulling, 0.0},
    };
    for (const LidCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The melt runs once per scene, so each case loads the works anew, and meltRuns() and
        // castRuns() count from zero.
        Works w;
        // An ASSERT inside a helper merely leaves that helper; this wrapper ends the test too if a
        // part failed to go in.
        ASSERT_NO_FATAL_FAILURE(w.allPartsIn());
        w.h.step(0.1);
        engine::GameObject& lid = w.lid();
        const float seat = w.m->lidDragRange.x, top = w.m->lidDragRange.y;
        double start = 0;
        if (c.how == LidCase::Tap) {
            ASSERT_TRUE(w.h.tap(lid));
            start = w.now();
        } else {
            const engine::Vec3 from = lid.transform().position();
            // The full pull aims one unit below the seat, so the lid surely reaches the end of its
            // range. The half pull stops at the middle, (seat + top) / 2.
            const float toY = c.how == LidCase::PullHalfway ? (seat + top) / 2 : seat - 1;
            w.h.down(Works::screen(from));
            for (int i = 1; i <= 20; ++i) {
                w.h.move(Works::screen(from + engine::Vec3{0, (toY - from.y) * i / 20.0f, 0}));
                w.h.frames(1);
                // At i = 10 of 20 the lid is half way down, so the tap of finger 1 arrives while
                // finger 0 is still pulling and competes with it for the start of the melt.
                if (c.how == LidCase::TapWhilePulling && i == 10) {
                    w.h.tapAt(Works::screen(lid.transform().position()), 1);
                }
            }
            w.h.step(0.5);
            if (c.how != LidCase::PullHalfway) ASSERT_TRUE(w.m->meltStarted());
            start = w.now();
            w.h.up();
            w.h.frames(2);
        }
        if (c.meltAfter < 0) {
            w.h.step(4);
            EXPECT_FALSE(w.m->meltStarted());
            EXPECT_NEAR(lid.transform().position().y, (seat + top) / 2, 0.1f)
                << "the lid stays where it was let go";
            ASSERT_TRUE(w.h.tap(lid)) << "and can be touched again";
            // A tap takes 3.0 s to start the melt; 3.2 s leaves a small margin.
            w.h.step(3.2);
            EXPECT_TRUE(w.m->meltStarted());
        } else if (c.how == LidCase::Tap) {
            ASSERT_TRUE(w.h.runUntil([&] { return w.m->meltStarted(); }, 4));
            EXPECT_NEAR(w.now() - start, c.meltAfter, 0.05);
            EXPECT_NEAR(lid.transform().position().y, seat, 1e-3f);
        }
        // Waiting on after the start gives a second melt, and later a second casting, time to
        // appear before the runs are counted.
        w.h.step(8);
        EXPECT_EQ(w.m->meltRuns(), 1);
        w.h.step(10);
        EXPECT_EQ(w.m->castRuns(), 1) << "one casting, one listener on the cut button";
    }
}
