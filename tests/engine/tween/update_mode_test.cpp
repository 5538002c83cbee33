#include <gtest/gtest.h>

#include <vector>

#include "tween_world.h"

namespace engine {
namespace {

using test::TweenWorld;
using test::x;

// Stands in for physics: a subsystem installed after the tweens reads the object in its own
// fixed step, as the body sync does.
struct StepProbe final : Subsystem {
    Handle<GameObject> watched;
    std::vector<float> seen;
    void fixedStep() override {
        if (watched) seen.push_back(watched->transform().position().x);
    }
};

TEST(TweenUpdateMode, AFixedTweenAdvancesOnlyInFixedStepsBeforeWhatComesAfterIt) {
    TweenWorld w;
    auto& probe = w.rt.addSubsystem(std::make_unique<StepProbe>());
    auto* lift = CreateObject("lift");
    auto* rider = CreateObject("rider", lift);
    auto* plain = CreateObject("plain");
    probe.watched = Handle<GameObject>(rider);
    uint64_t doneStep = 0;
    bool doneInStep = false;
    tween::moveX(*lift, 1, 0.1f).ease(Ease::Linear).update(UpdateMode::Fixed).onComplete(*lift, [&] {
        doneStep = Time::clock().fixedStepCount;
        doneInStep = Time::clock().inFixedStep;
    });
    tween::moveX(*plain, 1, 0.1f).ease(Ease::Linear);

    w.frames(1, 0.01f);  // no fixed step yet
    EXPECT_EQ(x(lift), 0);
    EXPECT_GT(x(plain), 0);
    w.frames(9, 0.01f);  // five fixed steps of 0.02 s
    EXPECT_EQ(Time::clock().fixedStepCount, 5u);
    EXPECT_FLOAT_EQ(x(lift), 1);
    EXPECT_EQ(doneStep, 5u);
    EXPECT_TRUE(doneInStep);
    // The child on the lift was already where the lift had moved it, in each step.
    ASSERT_EQ(probe.seen.size(), 5u);
    for (size_t i = 0; i < probe.seen.size(); ++i) EXPECT_NEAR(probe.seen[i], 0.2f * (i + 1), 1e-4f) << i;
}

TEST(TweenUpdateMode, AnUnscaledTweenFinishesAtTimeScaleZeroAndANormalOneHolds) {
    TweenWorld w;
    auto* menu = CreateObject("menu");
    auto* world = CreateObject("world");
    int menuDone = 0;
    tween::moveX(*menu, 1, 0.5f).update(UpdateMode::Unscaled).onComplete(*menu, [&] { ++menuDone; });
    auto held = tween::moveX(*world, 1, 0.5f);
    Time::setTimeScale(0);
    w.frames(31);
    EXPECT_FLOAT_EQ(x(menu), 1);
    EXPECT_EQ(menuDone, 1);
    EXPECT_EQ(x(world), 0);
    EXPECT_TRUE(held.isActive());
    Time::setTimeScale(1);
    w.frames(31);
    EXPECT_FLOAT_EQ(x(world), 1);
}

TEST(TweenUpdateMode, ATweenMadeDuringAFrameCountsTimeFromThen) {
    // Made inside Update: its first update in the same frame adds no time, so a 0.5 s tween made
    // at frame 10 ends at frame 40.
    struct Starter final : Component {
        TweenHandle made;
        uint64_t doneFrame = 0;
        void Update() override {
            if (Time::frameCount() != 10) return;
            made = tween::moveX(gameObject(), 1, 0.5f).onComplete(*this, [this] {
                doneFrame = Time::frameCount();
            });
        }
    };
    TweenWorld w;
    auto* s = CreateObject("starter")->addComponent<Starter>();
    w.frames(39);
    EXPECT_TRUE(s->made.isActive());
    w.frames(1);
    EXPECT_EQ(s->doneFrame, 40u);
}

}  // namespace
}  // namespace engine
