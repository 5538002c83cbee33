// Pieces and the lid: pieces get wet in the pot or from a wet piece, a piece lost to the catch
// area does not hold the game up, the lid closes by a tap or a pull, and however many fingers
// reach the lid the oil is made once and the game ends once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "levels/cardumpendrecycle/recycle_fixture.h"

using namespace recycletest;

namespace {

// Looks only at the direct children and is true as soon as one of them carries a rigid body. The
// tests poll it after a tyre is brought to the pot, to catch the moment a piece is under physics.
bool anyBody(const engine::GameObject& t) {
    for (auto& c : t.children())
        if (c->getComponent<engine::Rigidbody2D>()) return true;
    return false;
}

float lidY(Recycle& r) { return r.named("Lid")->transform().position().y; }

// Finger `finger` down at the lid's centre plus `dx`, then to world y `y` in `frames` steps.
void pullLid(Recycle& r, float y, int frames, int finger = 0, float dx = 0) {
    // The start point is read once, before the finger goes down. Reading the lid again inside the
    // loop would mix its own movement into the finger's path.
    const engine::Vec3 start = r.named("Lid")->transform().position() + engine::Vec3{dx, 0, 0};
    r.h.down(Recycle::screen(start), finger);
    r.h.frames(1);
    // The path is linear and ends exactly on y: with 40 frames the first step covers 1/40 of the
    // way and the last has t = 1. The finger is still down on return, so the caller decides when
    // to lift it.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        r.h.move(Recycle::screen(engine::Vec3{start.x, start.y + (y - start.y) * t, 0}), finger);
        r.h.frames(1);
    }
}

}  // namespace

TEST(RecyclePieces, AllWetThenTheLidStageOpens) {
    Recycle r;
    r.allTyresIn();
    // The poll below watches for the change from some piece out of the water to none, and keeps
    // the time of the latest such change. The -1 stays if no change was seen, and the later check
    // for a positive time then fails.
    double lastWet = -1;
    bool wasOut = true;
    ASSERT_TRUE(r.h.runUntil(
        [&] {
            const bool out = r.m->AnyPieceOutOfWater();
            if (wasOut && !out) lastWet = r.now();
            wasOut = out;
            return r.m->lidHandlersOn();
        },
        40));
    const double openAt = r.now();
    // Inactive pieces are passed over because a piece lost to the catch area is switched off
    // without getting the wet tag.
    for (auto* p : r.pieces())
        if (p->activeInHierarchy()) EXPECT_TRUE(p->compareTag("WheelInWater")) << p->name();
    const double waitStart = r.firstTime("sound_play", {{"clip", "gear_water_stop"}});
    ASSERT_GT(waitStart, 0);
    ASSERT_GT(lastWet, 0);
    // The upper bound counts from the later of the two events, the lower one from the sound alone.
    // With the sound at 10 s and the last piece wet at 11.5 s, the stage may open from 11 s to
    // 13.5 s, give or take the frames allowed.
    EXPECT_LE(openAt - std::max(lastWet, waitStart), 2 + 2 * kFrame);
    EXPECT_GE(openAt - waitStart, 1 - kFrame);
    EXPECT_EQ(r.count("sound_play", {{"clip", "conveyor_belt_end"}}), 1);
    EXPECT_FALSE(engine::tween::isTweening("ConveyPiecesWheels"));
    EXPECT_GE(r.count("sound_play", {{"clip", "amb_water_gear"}}), 1) << "wet pieces splash into the water";
    r.h.step(2.05);
    EXPECT_NE(r.m->m_fingerGuideMgr->LiveGuide(1), nullptr) << "hint 1 two seconds after the lid stage opens";
}

TEST(RecyclePieces, AWetPieceWetsTheOneItTouches) {
    Recycle r;
    r.toTyreStage();
    r.carry(r.tyre(0), kOverMixer);
    // The second tyre comes only after the first one's children are wet, so the piece borrowed
    // from the first tyre later is sure to have the wet tag.
    ASSERT_TRUE(r.h.runUntil(
        [&] {
            for (auto& c : r.tyre(0).children())
                if (!c->compareTag("WheelInWater")) return false;
            return true;
        },
        20));
    r.pastCoolDown();
    r.carry(r.tyre(1), kOverMixer);
    ASSERT_TRUE(r.h.runUntil([&] { return anyBody(r.tyre(1)); }, 5));
    engine::GameObject* dry = nullptr;
    // There is no break, so this ends on the last child that has a body.
    for (auto& c : r.tyre(1).children())
        if (c->getComponent<engine::Rigidbody2D>()) dry = c.get();
    ASSERT_NE(dry, nullptr);
    // This has to hold before the two pieces meet. If the piece were already wet, the final tag
    // check would prove nothing about the touch.
    ASSERT_FALSE(dry->compareTag("WheelInWater"));
    engine::GameObject* wet = r.tyre(0).transform().child(0);
    ASSERT_NE(wet, nullptr);
    // The wet piece is put 0.2 to the side of the dry one, near enough to touch, and the next
    // three frames give the contact time to be noticed.
    wet->transform().setPosition(dry->transform().position() + engine::Vec3{0.2f, 0, 0});
    r.h.frames(3);
    EXPECT_TRUE(dry->compareTag("WheelInWater"));
    EXPECT_GT(dry->transform().position().y, -2) << "wet before it reached the pot";
}

TEST(RecyclePieces, APieceLostToTheCatchAreaDoesNotBlock) {
    Recycle r;
    r.allTyresIn();
    ASSERT_TRUE(r.h.runUntil([&] { return anyBody(r.tyre(2)); }, 6));
    engine::GameObject* lost = nullptr;
    for (auto& c : r.tyre(2).children())
        if (c->getComponent<engine::Rigidbody2D>()) lost = c.get();
    ASSERT_NE(lost, nullptr);
    // The piece is put straight into the catch area instead of waiting for it to fall there.
    lost->transform().setPosition({4, -11, 0});
    r.h.frames(3);
    auto* sprite = lost->getComponent<engine::SpriteRenderer>();
    // Two looks at the fade: about 0.3 s in, the piece is still active but partly transparent, and
    // after another 0.3 s it has been switched off.
    r.h.step(0.3);
    EXPECT_TRUE(lost->activeSelf());
    EXPECT_LT(sprite->color.a, 0.7f) << "fading";
    r.h.step(0.3);
    EXPECT_FALSE(lost->activeSelf());
    // The piece is still dry, so the lid stage that opens below cannot be the result of counting
    // it as wet.
    EXPECT_FALSE(lost->compareTag("WheelInWater"));
    ASSERT_TRUE(r.h.runUntil([&] { return r.m->lidHandlersOn(); }, 40))
        << "the lost piece keeps the lid shut";
}

TEST(RecycleLid, TapClosesInTwoSecondsAndTheOilStartsAtTheEnd) {
    Recycle r;
    r.toLidStage();
    // Hint 1 is due two seconds into the stage. Waiting past that means the missing guide after
    // the tap was taken away by the tap, and was not just still to come.
    r.h.step(2.1);
    const size_t mark = r.h.trace().size();
    ASSERT_TRUE(r.h.tap("Lid"));
    const double tapAt = r.now();
    EXPECT_FALSE(r.m->lidHandlersOn());
    EXPECT_EQ(r.m->m_fingerGuideMgr->LiveGuide(1), nullptr);
    r.h.step(1.8);
    EXPECT_FALSE(r.m->oilStarted());
    // The lower end of the drag range, x, is the closed height. At 1.8 s the lid must still be
    // above it, so a lid that jumps shut and then waits would fail here.
    EXPECT_GT(lidY(r), r.m->lidDragRange.x + 0.01f);
    ASSERT_TRUE(r.h.runUntil([&] { return r.m->oilStarted(); }, 1));
    EXPECT_NEAR(r.now() - tapAt, 2, 3 * kFrame);
    EXPECT_NEAR(lidY(r), r.m->lidDragRange.x, 1e-3f);
    EXPECT_EQ(r.count("sound_play", {{"clip", "cover_impact"}}, mark), 1);
}

TEST(RecycleLid, PullSnapsShutNearTheBottom) {
    Recycle r;
    r.toLidStage();
    const float closed = r.m->lidDragRange.x;
    pullLid(r, closed - 0.5f, 40);  // below the bottom: the lid stops at it
    // Read while the finger is still down: reaching the bottom is what closes the lid and starts
    // the oil, not letting go.
    EXPECT_TRUE(r.m->oilStarted());
    EXPECT_FALSE(r.m->lidHandlersOn());
    r.h.up();
    r.h.step(0.2);
    EXPECT_NEAR(lidY(r), closed, 1e-3f);
}

TEST(RecycleLid, LiftingEarlyLeavesTheLidAndTheHandlers) {
    Recycle r;
    r.toLidStage();
    // The middle of the drag range is well away from the closed end, so the pull should not set
    // off the snap.
    const float half = (r.m->lidDragRange.x + r.m->lidDragRange.y) / 2;
    pullLid(r, half, 30);
    r.h.step(0.3);
    r.h.up();
    r.h.frames(2);
    // The height after release is kept as the reference, and one second later the lid may differ
    // from it by no more than 0.0001.
    const float left = lidY(r);
    EXPECT_NEAR(left, half, 0.05f);
    r.h.step(1.0);
    EXPECT_NEAR(lidY(r), left, 1e-4f) << "the lid stays where it was let go";
    EXPECT_TRUE(r.m->lidHandlersOn());
    EXPECT_FALSE(r.m->isDragging);
    EXPECT_FALSE(r.m->oilStarted());
    // An abandoned pull must not use up the lid: a tap still closes it, and 2.2 s leaves a little
    // room over the two seconds that takes.
    ASSERT_TRUE(r.h.tap("Lid"));
    ASSERT_TRUE(r.h.runUntil([&] { return r.m->oilStarted(); }, 2.2));
}

TEST(RecycleLid, OilAndEndRunOnceWhateverReachesTheLid) {
    enum class Way { TwoFingersPull, PullAndTap, TwoTapsAtOnce };
    // Each way gets its own game, since closing the lid can be done once per game. The number in
    // the failure trace is the position in the enum, from 0 for the two-finger pull.
    for (Way way : {Way::TwoFingersPull, Way::PullAndTap, Way::TwoTapsAtOnce}) {
        SCOPED_TRACE(static_cast<int>(way));
        Recycle r;
        r.toLidStage();
        const size_t mark = r.h.trace().size();
        const float closed = r.m->lidDragRange.x;
        const engine::Vec3 lid = r.named("Lid")->transform().position();
        switch (way) {
            case Way::TwoFingersPull:
                r.h.down(Recycle::screen(lid + engine::Vec3{-0.8f, 0, 0}), 0);
                r.h.down(Recycle::screen(lid + engine::Vec3{0.8f, 0, 0}), 1);
                r.h.frames(1);
                // Both fingers move in the same frame and end 0.3 below the closed height, so they
                // reach the bottom together and either one could trigger the closing.
                for (int i = 1; i <= 40; ++i) {
                    const float y = lid.y + (closed - 0.3f - lid.y) * static_cast<float>(i) / 40;
                    r.h.move(Recycle::screen(engine::Vec3{lid.x - 0.8f, y, 0}), 0);
                    r.h.move(Recycle::screen(engine::Vec3{lid.x + 0.8f, y, 0}), 1);
                    r.h.frames(1);
                }
                r.h.up(0);
                r.h.up(1);
                break;
            case Way::PullAndTap:
                pullLid(r, lid.y - 0.8f, 10, 0, -0.8f);
                // The second finger aims 0.8 lower than the lid's first position because the first
                // finger has already pulled it down that far and is still holding it.
                r.h.down(Recycle::screen(lid + engine::Vec3{0.8f, -0.8f, 0}), 1);
                r.h.frames(2);
                r.h.up(1);
                r.h.frames(2);
                for (int i = 1; i <= 40; ++i) {  // the first finger goes on pulling down
                    // The path goes on from where pullLid left the finger, 0.8 below the start, so
                    // the finger does not jump. At i = 40 it is 0.3 below the closed height.
                    const float y =
                        lid.y - 0.8f + (closed - 0.3f - (lid.y - 0.8f)) * static_cast<float>(i) / 40;
                    r.h.move(Recycle::screen(engine::Vec3{lid.x - 0.8f, y, 0}), 0);
                    r.h.frames(1);
                }
                r.h.up(0);
                break;
            case Way::TwoTapsAtOnce:
                r.h.down(Recycle::screen(lid + engine::Vec3{-0.8f, 0, 0}), 0);
                r.h.down(Recycle::screen(lid + engine::Vec3{0.8f, 0, 0}), 1);
                r.h.frames(2);
                r.h.up(0);
                r.h.up(1);
                break;
        }
        ASSERT_TRUE(r.h.runUntilLog("Game Over", 30));
        // The extra 2.5 s after the first end gives a second closing, victory sound or scene
        // request time to show up in the counts, which begin at the mark taken before any finger
        // went down.
        r.h.step(2.5);
        EXPECT_EQ(r.count("sound_play", {{"clip", "cover_impact"}}, mark), 1);
        EXPECT_EQ(r.count("log", {{"text", "Game Over"}}, mark), 1);
        EXPECT_EQ(r.count("analytics", {{"name", "EndExpCarDump"}}, mark), 1);
        EXPECT_EQ(r.count("sound_play", {{"clip", "victory"}}, mark), 1);
        EXPECT_EQ(r.count("scene_load_request", {{"scene", "title"}}, mark), 1);
        EXPECT_NEAR(lidY(r), closed, 1e-3f);
    }
}
