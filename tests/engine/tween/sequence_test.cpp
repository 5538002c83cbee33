/*
 * Builds one sequence of move, wait, callback and second move, and checks its timeline, its forced
 * completion and its stop by id. Counters in the fixture separate the callback, the first move's
 * own completion and that of the whole sequence, which differ once it loops. A pass lasts 75
 * frames: the first move ends at 30, the callback comes at 45 and the second move ends at 75.
 */
#include <gtest/gtest.h>

#include "tween_world.h"

namespace engine {
namespace {

using test::TweenWorld;
using test::x;

float y(GameObject* o) { return o->transform().position().y; }

struct Lift {
    GameObject* obj = CreateObject("lift");
    int calls = 0, moveDone = 0, done = 0;
    SequenceHandle seq;
    // The callbacks capture this, so a Lift must not be copied or moved while its sequence can
    // run.
    Lift() {
        // 0.5 s across, 0.25 s wait, a call, 0.5 s up: 1.25 s a pass.
        seq = tween::sequence()
                  .append(
                      tween::moveX(*obj, 1, 0.5f).ease(Ease::Linear).onComplete(*obj, [this] { ++moveDone; }))
                  .appendInterval(0.25f)
                  .appendCallback(*obj, [this] { ++calls; })
                  .append(tween::moveY(*obj, 1, 0.5f).ease(Ease::Linear))
                  .onComplete(*obj, [this] { ++done; });
    }
};

TEST(TweenSequence, PlaysItsPartsInOrderAndRestartsEachLoop) {
    TweenWorld w;
    Lift l;
    l.seq.loops(2);
    // Duration is that of one pass; two loops don't double it.
    EXPECT_FLOAT_EQ(l.seq.duration(), 1.25f);
    struct Expect {
        int frame;
        float x, y;
        int calls, moveDone, done;
    };
    // Frame 60 is 15 frames into the second move, hence y = 0.5. At 90 x has gone back and reached
    // 0.5 again, while y keeps its 1 until its own part restarts. The inner completion counts once
    // a pass, done once for both.
    const Expect steps[] = {
        {15, 0.5f, 0, 0, 0, 0},  // first move half way
        {40, 1, 0, 0, 1, 0},     // waiting
        {60, 1, 0.5f, 1, 1, 0},  // callback passed, second move half way
        {90, 0.5f, 1, 1, 1, 0},  // second pass: the first move restarted from its start
        {150, 1, 1, 2, 2, 1},    // both passes done
    };
    int frame = 0;
    for (const Expect& e : steps) {
        w.frames(e.frame - frame);
        frame = e.frame;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(x(l.obj), e.x, 1e-3f);
        EXPECT_NEAR(y(l.obj), e.y, 1e-3f);
        EXPECT_EQ(l.calls, e.calls);
        EXPECT_EQ(l.moveDone, e.moveDone);
        EXPECT_EQ(l.done, e.done);
    }
    EXPECT_FALSE(l.seq.isActive());
    EXPECT_EQ(w.tweens().liveCount(), 0u);
}

TEST(TweenSequence, KillWithCompleteRunsEverythingToTheEndOnce) {
    TweenWorld w;
    Lift l;
    w.frames(10);
    // At frame 10 the first move is a third done. The values below are read with no frame in
    // between, so the kill itself must finish both moves and fire the callbacks.
    l.seq.kill(true);
    EXPECT_FLOAT_EQ(x(l.obj), 1);
    EXPECT_FLOAT_EQ(y(l.obj), 1);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(l.moveDone, 1);
    EXPECT_EQ(l.done, 1);
    w.frames(100);
    EXPECT_EQ(l.done, 1);
    EXPECT_FLOAT_EQ(y(l.obj), 1);
}

TEST(TweenSequence, AnInfiniteSequenceStopsByIdAndRefusesLateAppends) {
    TweenWorld w;
    Lift l;
    l.seq.loops(kInfiniteLoops).id("lift");
    w.frames(400);  // four passes and more
    // The callback falls on frames 45, 120, 195, 270 and 345, so five calls are due and four is a
    // loose lower limit.
    EXPECT_GE(l.calls, 4);
    EXPECT_TRUE(tween::isTweening("lift"));
    l.seq.appendInterval(1);  // logged and ignored: the sequence is running
    EXPECT_FLOAT_EQ(l.seq.duration(), 1.25f);
    // Returns how many were killed: the sequence counts as one, and its parts aren't counted
    // besides.
    EXPECT_EQ(tween::kill("lift"), 1);
    const int calls = l.calls;
    w.frames(200);
    EXPECT_EQ(l.calls, calls);
    EXPECT_EQ(l.done, 0);
    EXPECT_EQ(w.tweens().liveCount(), 0u);
}

}  // namespace
}  // namespace engine
