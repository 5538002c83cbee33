// Tweener components on plain scene objects and widgets, and the toolkit's add-child placement.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

namespace {

using namespace engine;
using testsupport::Harness;

// Runs tweens for measured stretches of time and checks the value they have reached, whether they
// are still enabled and which way they play. Some are started through the static Begin calls,
// others are added as components that start playing by themselves. Expected values assume linear
// progress, with tolerances for the frame on which a step happens to end. The last test leaves
// tweens aside and checks the local transform and layer that a newly added child receives.
TEST(UITweeners, BeginStartsFromTheCurrentValueAndTheNewestBeginWins) {
    Harness h;
    GameObject* obj = CreateObject("Plain sprite");
    auto* sprite = obj->addComponent<SpriteRenderer>();
    sprite->color.a = 0.5f;
    obj->transform().setLocalScale({2, 2, 2});
    h.frames(1);

    TweenScale* grow = TweenScale::Begin(*obj, 1, {4, 4, 4});
    TweenAlpha* fade = TweenAlpha::Begin(*obj, 1, 0);
    EXPECT_EQ(grow->from, (Vec3{2, 2, 2}));
    EXPECT_FLOAT_EQ(fade->from, 0.5f);
    h.step(0.5);
    const float half = obj->transform().localScale().x;
    // Halfway from 2 to 4; the alpha below is likewise halfway from 0.5 to 0.
    EXPECT_NEAR(half, 3, 0.1f);
    EXPECT_NEAR(sprite->color.a, 0.25f, 0.03f);

    // A second Begin takes over the same component from where the first had got to.
    TweenScale* shrink = TweenScale::Begin(*obj, 1, {1, 1, 1});
    EXPECT_EQ(shrink, grow);
    EXPECT_EQ(obj->getComponents<TweenScale>().size(), 1u);
    EXPECT_NEAR(shrink->from.x, half, 1e-4f);
    float largest = 0;
    // Seventy frames are a little over the one second that the second tween lasts, so it is
    // finished when the loop ends.
    for (int i = 0; i < 70; ++i) {
        h.frames(1);
        largest = std::max(largest, obj->transform().localScale().x);
    }
    // The scale may only shrink from here. Had the first tween gone on towards 4, the largest
    // value would exceed the starting one.
    EXPECT_LE(largest, half + 1e-4f) << "the first target must never be reached";
    EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    EXPECT_FALSE(shrink->enabled());

    // Removing the running scale tween leaves the scale where it is.
    TweenScale::Begin(*obj, 1, {3, 3, 3});
    h.step(0.25);
    const Vec3 now = obj->transform().localScale();
    // The return value is the number of tweens removed.
    EXPECT_EQ(TweenScale::Remove(*obj), 1);
    // Long enough for a tween that was still alive to move the scale visibly.
    h.step(0.5);
    EXPECT_EQ(obj->transform().localScale(), now);
    EXPECT_EQ(obj->getComponent<TweenScale>(), nullptr);
}

TEST(UITweeners, PlayForwardReverseAndReset) {
    Harness h;
    GameObject* obj = CreateObject("Mover");
    auto* tw = obj->addComponent<TweenPosition>();
    tw->from = {0, 0, 0};
    tw->to = {10, 0, 0};
    tw->duration = 1;
    int finished = 0;
    tw->onFinished.add([&] { ++finished; });
    struct Step {
        const char* what;
        std::function<void()> act;
        double seconds;
        float x;
        bool running;
        int finished;
    };
    // The rows build on each other: each starts from the state the one before left behind, so
    // their order matters. Position runs 5, 2.5, 0, 10, 2.5, 10, 20, and the finish count is a
    // running total.
    const Step steps[] = {
        {"plays forward when enabled", [] {}, 0.5, 5, true, 0},
        {"reverse turns back from where it is", [&] { tw->PlayReverse(); }, 0.25, 2.5, true, 0},
        {"and ends at the start", [] {}, 0.5, 0, false, 1},
        {"reset while reversed goes to the reverse start", [&] { tw->ResetToBeginning(); }, 0, 10, false, 1},
        {"forward from the start",
         [&] {
             // Direction first, then reset: the reset goes to the start of the current direction,
             // which is 10 in reverse and 0 forward. Swapped, the object would begin this row at
             // 10.
             tw->PlayForward();
             tw->ResetToBeginning();
         },
         0.25, 2.5, true, 1},
        {"target changed while running",
         [&] {
             // Progress is kept and only the target moves: 0.25 + 0.25 = 0.5 of the way to 20
             // gives 10.
             tw->to = {20, 0, 0};
         },
         0.25, 10, true, 1},
        {"finishes at the new target", [] {}, 1, 20, false, 2},
    };
    h.frames(1);
    for (const Step& s : steps) {
        s.act();
        // A row with 0 seconds runs no frame, so its action must move the object at once.
        if (s.seconds > 0) h.step(s.seconds);
        EXPECT_NEAR(obj->transform().localPosition().x, s.x, 0.4f) << s.what;
        EXPECT_EQ(tw->enabled(), s.running) << s.what;
        EXPECT_EQ(finished, s.finished) << s.what;
    }
}

TEST(UITweeners, IgnoreTimeScaleFinishesAtTimeScaleZero) {
    Harness h;
    GameObject* root = CreateObject("UI Root");
    root->addComponent<UIRoot>();
    GameObject* a = UI::addChild(root, "Unscaled");
    GameObject* b = UI::addChild(root, "Scaled");
    a->addComponent<UISprite>();
    b->addComponent<UISprite>();
    TweenAlpha* ua = TweenAlpha::Begin(*a, 0.5f, 0);
    TweenAlpha* sa = TweenAlpha::Begin(*b, 0.5f, 0);
    // Only this tween is told to follow game time; the other keeps the default and runs on
    // unscaled time.
    sa->ignoreTimeScale = false;
    Time::setTimeScale(0);
    // Twice the tween duration, so the unscaled one has ended while the scaled one has not moved
    // from its starting alpha of 1.
    h.step(1);
    Time::setTimeScale(1);
    EXPECT_FLOAT_EQ(a->getComponent<UISprite>()->alpha(), 0);
    EXPECT_FALSE(ua->enabled());
    EXPECT_FLOAT_EQ(b->getComponent<UISprite>()->alpha(), 1);
    EXPECT_TRUE(sa->enabled());
}

TEST(UITweeners, StylesLoopAndPingPong) {
    Harness h;
    struct Case {
        TweenStyle style;
        double seconds;
        float x;
        bool forward;
    };
    // One pass takes a second. After 1.25 s a loop is 0.25 into its second pass, at 2.5, while a
    // ping-pong is on its way back, at 10 - 2.5 = 7.5. After 2.25 s the ping-pong is going forward
    // again, at 2.5.
    for (Case c : {Case{TweenStyle::Loop, 1.25, 2.5, true}, Case{TweenStyle::PingPong, 1.25, 7.5, false},
                   Case{TweenStyle::PingPong, 2.25, 2.5, true}}) {
        GameObject* obj = CreateObject("Looper");
        auto* tw = obj->addComponent<TweenPosition>();
        tw->to = {10, 0, 0};
        tw->style = c.style;
        h.frames(1);
        h.step(c.seconds);
        EXPECT_NEAR(obj->transform().localPosition().x, c.x, 0.25f) << enumName(c.style) << " " << c.seconds;
        EXPECT_EQ(tw->playingForward(), c.forward);
        EXPECT_TRUE(tw->enabled());
        Destroy(obj);
    }
}

TEST(UITweeners, AddChildGivesAnIdentityLocalTransformAndTheParentsLayer) {
    Harness h;
    GameObject* parent = CreateObject("Panel");
    // The parent is moved, turned and scaled so that a child which kept its world pose would show
    // a local transform other than identity.
    parent->transform().setPosition({5, 6, 7});
    parent->transform().setLocalEulerAngles({0, 0, 30});
    parent->transform().setLocalScale({2, 3, 1});
    parent->setLayer(5);
    GameObject* child = UI::addChild(parent, "Child");
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(child->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(child->transform().localRotation(), Quat::identity());
    EXPECT_EQ(child->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(child->layer(), 5);
}

}  // namespace
