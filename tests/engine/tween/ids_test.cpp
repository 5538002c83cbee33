/*
 * Checks that tweens can be paused, resumed and killed in groups, by shared id, by target object
 * or by one channel of a target, without touching the rest. The calls return how many tweens they
 * reached, and positions after a known number of frames show whether motion stopped, went on or
 * jumped to the end. A TweenWorld must exist before the objects and tweens are made.
 */
#include <gtest/gtest.h>

#include "tween_world.h"

namespace engine {
namespace {

using test::TweenWorld;
using test::x;

struct Hints {
    GameObject* a = CreateObject("hand");
    GameObject* b = CreateObject("arrow");
    GameObject* other = CreateObject("crane");
    int completes = 0;
    Hints() {
        // The callbacks capture `this`, so a Hints object must stay in place while its tweens can
        // still complete. `other` has a different id and serves as the control.
        for (GameObject* o : {a, b})
            tween::moveX(*o, 1, 1).ease(Ease::Linear).id("Hint").onComplete(*o, [this] { ++completes; });
        tween::moveX(*other, 1, 1).ease(Ease::Linear).id("Other");
    }
};

TEST(TweenIds, PausePlayAndKillBySharedIdReachEveryCarrierAndNothingElse) {
    TweenWorld w;
    Hints h;
    w.frames(15);
    EXPECT_TRUE(tween::isTweening("Hint"));
    EXPECT_EQ(tween::pause("Hint"), 2);
    // A paused tween still exists but does not count as tweening.
    EXPECT_FALSE(tween::isTweening("Hint"));
    EXPECT_TRUE(tween::isTweening("Other"));
    w.frames(15);
    EXPECT_NEAR(x(h.a), 0.25f, 1e-4f);
    EXPECT_NEAR(x(h.b), 0.25f, 1e-4f);
    EXPECT_NEAR(x(h.other), 0.5f, 1e-4f);

    EXPECT_EQ(tween::play("Hint"), 2);
    EXPECT_TRUE(tween::isTweening("Hint"));
    w.frames(15);
    // Time spent paused is not caught up: 15 frames before and 15 after give 0.25 + 0.25.
    EXPECT_NEAR(x(h.a), 0.5f, 1e-4f);

    EXPECT_EQ(tween::kill("Hint"), 2);
    EXPECT_FALSE(tween::isTweening("Hint"));
    // Killed tweens no longer carry the id, so a second kill finds none.
    EXPECT_EQ(tween::kill("Hint"), 0);
    w.frames(30);
    EXPECT_NEAR(x(h.a), 0.5f, 1e-4f);  // killed where they stood
    EXPECT_NEAR(x(h.b), 0.5f, 1e-4f);
    EXPECT_EQ(h.completes, 0);
    EXPECT_FLOAT_EQ(x(h.other), 1);
    EXPECT_FALSE(tween::isTweening("Unknown"));
}

TEST(TweenIds, KillByIdWithCompleteFinishesEachCarrierOnce) {
    TweenWorld w;
    Hints h;
    w.frames(10);
    // Passing true moves each tween to its end value and runs its completion callback before it is
    // removed.
    EXPECT_EQ(tween::kill("Hint", true), 2);
    EXPECT_FLOAT_EQ(x(h.a), 1);
    EXPECT_FLOAT_EQ(x(h.b), 1);
    EXPECT_EQ(h.completes, 2);
    w.frames(60);
    EXPECT_EQ(h.completes, 2);
    EXPECT_TRUE(w.tweens().liveCount() == 0);
}

TEST(TweenIds, KillAllOnATargetReachesPausedWaitingAndNestedTweensOnly) {
    TweenWorld w;
    auto* washer = CreateObject("washer");
    auto* other = CreateObject("other");
    tween::rotateZ(*washer, 360, 1).relative().loops(kInfiniteLoops).id("spin");
    tween::scale(*washer, 2, 1).delay(5);
    tween::moveX(*washer, 3, 1).pause();
    auto seq = tween::sequence().append(tween::moveY(*washer, 2, 1)).append(tween::moveY(*other, 2, 1));
    auto keep = tween::moveX(*other, 3, 1);
    w.frames(5);
    // The four are the endless spin, the scale still in its delay, the paused move and the step
    // inside the sequence.
    EXPECT_EQ(tween::killAll(*washer), 4);
    EXPECT_FALSE(tween::isTweening(*washer));
    EXPECT_FALSE(tween::isTweening("spin"));
    EXPECT_TRUE(keep.isActive());
    EXPECT_TRUE(seq.isActive());  // it still moves `other` afterwards
    // Taken after the kill, so any later change would mean that the nested step still runs.
    const float y = washer->transform().position().y;
    w.frames(120);
    EXPECT_FLOAT_EQ(washer->transform().position().y, y);
    EXPECT_FLOAT_EQ(other->transform().position().y, 2);
    EXPECT_FALSE(seq.isActive());
}

TEST(TweenIds, KillOneChannelLeavesTheOthers) {
    TweenWorld w;
    auto* button = CreateObject("button");
    auto pulse = tween::scale(*button, 1.2f, 0.5f).loops(kInfiniteLoops, LoopType::Yoyo);
    auto drift = tween::moveX(*button, 1, 1);
    w.frames(10);
    EXPECT_EQ(tween::kill(*button, Channel::Scale, true), 1);
    EXPECT_FALSE(pulse.isActive());
    EXPECT_TRUE(drift.isActive());
    // An endless yoyo has no final loop, so completing it leaves the scale at the target of its
    // forward leg, 1.2.
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.2f);
}

}  // namespace
}  // namespace engine
