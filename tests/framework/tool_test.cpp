// Delayed calls, random timers, bounce and punch feedback, the hop, RandomIntExcept and the
// gesture switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/gestures/gesture_input.h"
#include "framework/framework_world.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/interface_hooks.h"
#include "game/framework/seams/services.h"

using namespace fwtest;
using engine::Vec3;
using game::App;

namespace {

// A component with nothing but the inherited enabled switch, which is all the gesture test needs
// from another recogniser.
struct Plain : engine::Component {};

// Compares each axis on its own with a strict limit. A NaN in any axis makes its comparison false,
// so a broken scale or position cannot pass as near.
bool near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

}  // namespace

// Covers four ways a delayed call can go: a zero delay waits for the next frame, a destroyed owner
// cancels the call, a time scale of 0 holds it back, and clearing the timers drops it.
TEST(ToolTimers, DelayedCallsRunLaterInGameTimeAndNeverOnAGoneOwner) {
    World w;
    game::MgrTool& tool = App::Tool();
    int zero = 0, owned = 0, paused = 0, cleared = 0;
    tool.DelayCall(0, [&] { ++zero; });
    EXPECT_EQ(zero, 0) << "not inside the call";
    w.h().frames(1);
    EXPECT_EQ(zero, 1);

    engine::GameObject* owner = engine::CreateObject("Owner");
    tool.DelayCall(*owner, 0.1f, [&] { ++owned; });
    engine::Destroy(owner);
    w.h().step(0.3);
    EXPECT_EQ(owned, 0) << "skipped: its owner is gone";

    tool.DelayCall(0.1f, [&] { ++paused; });
    engine::Time::setTimeScale(0);
    w.h().step(0.5);
    EXPECT_EQ(paused, 0) << "game time stands still";
    // The 0.1 s delay has not advanced during the pause. With the scale back at 1, the 0.2 s step
    // is enough to complete it.
    engine::Time::setTimeScale(1);
    w.h().step(0.2);
    EXPECT_EQ(paused, 1);

    tool.DelayCall(0.05f, [&] { ++cleared; });
    // Despite its name, this also drops delayed calls that are still pending.
    tool.ClearRandomTimers();
    w.h().step(0.2);
    EXPECT_EQ(cleared, 0);
}

// The end-of-frame call is queued first but runs second, so the order comes from the phase of the
// frame and not from the order of the calls.
TEST(ToolTimers, EndOfFrameCallRunsAtTheEndOfTheSameFrame) {
    World w;
    std::vector<std::string> order;
    App::Tool().CallAtEndOfFrame([&] { order.push_back("end of frame"); });
    App::Tool().DelayCall(0, [&] { order.push_back("delayed"); });
    EXPECT_TRUE(order.empty()) << "neither runs inside the call";
    w.h().frames(1);
    // Both come in the next frame: the delayed call with the routines after Update, the
    // end-of-frame call after drawing.
    EXPECT_EQ(order, (std::vector<std::string>{"delayed", "end of frame"}));
}

TEST(ToolTimers, RandomTimersFireOnTheirIntervalAndDieWithTheirOwner) {
    World w;
    engine::Random::seed(7);
    game::MgrTool& tool = App::Tool();
    engine::GameObject* owner = engine::CreateObject("Owner");
    std::vector<double> fired;
    std::vector<float> intervals;
    // Equal limits of 1.0 make the interval constant, so the gaps between firings can be checked.
    // Only the wait before the first firing is still random.
    tool.AddRandomTimer(
        *owner, [&] { fired.push_back(engine::Time::time()); }, 1.0f, 1.0f);
    // The explicit std::function<void(float)> selects the overload that hands the action its
    // interval, which the range check below needs.
    tool.AddRandomTimer(*owner, std::function<void(float)>([&](float i) { intervals.push_back(i); }), 0.5f,
                        2.0f);
    const double start = engine::Time::time();
    w.h().step(4.2);
    // Four firings fit even in the slowest case: the first by about 1.03 s, then three gaps of up
    // to about 1.04 s, which ends near 4.16 s and inside the 4.2 s step.
    ASSERT_GE(fired.size(), 4u);
    EXPECT_LE(fired[0] - start, 1.0 + 2.0 / 60) << "the first firing comes within [0, max]";
    // A firing waits for the first frame past its due time, so the expected gap is one frame
    // longer than the interval. The tolerance of 1.5 frames accepts gaps from about 0.99 s to 1.04
    // s.
    for (size_t i = 1; i < fired.size(); ++i) EXPECT_NEAR(fired[i] - fired[i - 1], 1.0 + 1.0 / 60, 1.5 / 60);
    for (float i : intervals) EXPECT_TRUE(i >= 0.5f && i <= 2.0f) << i;
    ASSERT_FALSE(intervals.empty());

    const size_t before = fired.size();
    engine::Destroy(owner);
    w.h().frames(2);
    EXPECT_EQ(tool.RandomTimerCount(), 0u) << "entries of a gone owner are dropped";
    // Two seconds are twice the fixed interval, so a timer that had outlived its owner would have
    // fired by now.
    w.h().step(2);
    EXPECT_EQ(fired.size(), before);
}

TEST(ToolTimers, ATimerActionMayAddTimersAndDestroyOwners) {
    World w;
    game::MgrTool& tool = App::Tool();
    engine::GameObject* a = engine::CreateObject("A");
    engine::GameObject* b = engine::CreateObject("B");
    // The action below runs again in later frames, when b is already destroyed. The handle then
    // tests false, where the plain pointer would dangle.
    engine::Handle<engine::GameObject> hb(b);
    int added = 0;
    tool.AddRandomTimer(
        *a,
        [&] {
            // Adds to the timer list while the tool is working through it. The tool must therefore
            // not rely on references or iterators into the list staying valid across an action.
            tool.AddRandomTimer(
                *a, [&] { ++added; }, 0, 0);
            if (hb) engine::Destroy(hb.get());
        },
        0, 0);
    // With a 5 s interval this timer does not come due within the four frames. It is here as an
    // entry whose owner disappears while the list is being processed.
    tool.AddRandomTimer(
        *b, [] {}, 5, 5);
    w.h().frames(4);
    EXPECT_GT(added, 0);
    EXPECT_FALSE(hb);
    // What remains is the first timer on a and at least one that its action added.
    EXPECT_GE(tool.RandomTimerCount(), 2u);
}

// Upward crossings of a threshold by an object's x scale, sampled every frame for `seconds`.
struct RiseCounter {
    // A handle, so sampling simply stops if the object is destroyed.
    engine::Handle<engine::GameObject> obj;
    float threshold;
    bool above = false;
    int rises = 0;
    void sample() {
        if (!obj) return;
        const bool now = obj->transform().localScale().x > threshold;
        // Only the step from below to above counts. A peak that lasts several frames is one rise,
        // and the scale has to drop to the threshold or below before the next can count.
        if (now && !above) ++rises;
        above = now;
    }
};

TEST(ToolFeedback, BounceDebounceTable) {
    struct Case {
        const char* what;
        bool firstSoft, secondSoft;
        bool sameObject;
        int bounces;
    };
    // The hard bounce is held back per object: A twice gives one bounce, A then B gives two. The
    // soft bounce is held back across objects, so soft A then soft B gives one. A soft bounce does
    // not block a hard one.
    const Case cases[] = {
        {"hard A, hard A", false, false, true, 1},
        {"hard A, hard B", false, false, false, 2},
        {"soft A, soft B", true, true, false, 1},
        {"soft A, hard B", true, false, false, 2},
    };
    // Only the first step of each bounce passes these: hard 1.3 (later 1.2), soft 1.1 (later 1.05).
    auto threshold = [](bool soft) { return soft ? 1.075f : 1.25f; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        game::MgrTool& tool = App::Tool();
        engine::GameObject* a = engine::CreateObject("A");
        engine::GameObject* b = c.sameObject ? a : engine::CreateObject("B");
        RiseCounter ra{engine::Handle<engine::GameObject>(a), threshold(c.firstSoft)};
        RiseCounter rb{engine::Handle<engine::GameObject>(b), threshold(c.secondSoft)};
        auto play = [&](engine::GameObject& o, bool soft) {
            soft ? tool.PlaySoftBounce(o, 0) : tool.PlayBounce(o, 0);
        };
        play(*a, c.firstSoft);
        for (int i = 0; i < 60; ++i) {
            if (i == 12) play(*b, c.secondSoft);  // 0.2 s later
            w.h().frames(1);
            ra.sample();
            // When both plays go to the same object, rb watches that object too, and sampling it
            // would count each rise twice.
            if (!c.sameObject) rb.sample();
        }
        EXPECT_EQ(ra.rises + rb.rises, c.bounces);
        EXPECT_TRUE(near(a->transform().localScale(), {1, 1, 1}));
        EXPECT_TRUE(near(b->transform().localScale(), {1, 1, 1}));
    }
}

TEST(ToolFeedback, BouncePeaksAndEndsRelativeToTheRestScale) {
    World w;
    engine::GameObject* a = engine::CreateObject("A");
    // An uneven rest scale shows that the bounce multiplies each axis: the peak is 1.3 times (2,
    // 2, 1), which is (2.6, 2.6, 1.3).
    a->transform().setLocalScale({2, 2, 1});
    App::Tool().PlayBounce(*a, 0.1f);
    Vec3 peak{};
    for (int i = 0; i < 60; ++i) {
        w.h().frames(1);
        // The x axis picks the frame and the whole vector is kept, so the z compared below comes
        // from that same moment.
        if (a->transform().localScale().x > peak.x) peak = a->transform().localScale();
    }
    EXPECT_TRUE(near(peak, {2.6f, 2.6f, 1.3f}, 2e-3f)) << peak.x << " " << peak.z;
    EXPECT_TRUE(near(a->transform().localScale(), {2, 2, 1}));
}

// A bounce or punch that starts during another finds the object at a scale in between. Taking that
// value as the rest scale would leave the object too large or too small for good, so the tool has
// to remember the true one.
TEST(ToolFeedback, OverlappingBouncesAndPunchesEndAtTheRestScale) {
    struct Case {
        const char* what;
        std::function<void(game::MgrTool&, engine::GameObject&, engine::GameObject&, int frame)> at;
    };
    const Case cases[] = {
        {"hard A, hard B, hard A within 0.45 s",
         [](game::MgrTool& t, engine::GameObject& a, engine::GameObject& b, int f) {
             if (f == 0) t.PlayBounce(a);
             if (f == 9) t.PlayBounce(b);
             if (f == 21) t.PlayBounce(a);  // A is mid-bounce here
         }},
        {"punch during a bounce, then a bounce during the punch",
         [](game::MgrTool& t, engine::GameObject& a, engine::GameObject& b, int f) {
             if (f == 0) t.PlayBounce(a);
             if (f == 5) t.PunchScale(a, 0.2f, 1.5f);
             if (f == 10) t.PlayBounce(b);
             if (f == 12) t.PlayBounce(a);
         }},
        {"punch twice",
         [](game::MgrTool& t, engine::GameObject& a, engine::GameObject&, int f) {
             if (f == 0 || f == 4) t.PunchScale(a, 0.3f, 1.4f);
         }},
        {"soft bounce with a delay, punched before it starts",
         [](game::MgrTool& t, engine::GameObject& a, engine::GameObject&, int f) {
             if (f == 0) t.PlaySoftBounce(a, 0.2f);
             // Frame 3 is 0.05 s in, while the soft bounce is still waiting out its 0.2 s delay.
             // Both effects have to agree on the rest scale although the first has not moved the
             // object yet.
             if (f == 3) t.PunchScale(a, 0.1f, 2.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        engine::GameObject* a = engine::CreateObject("A");
        engine::GameObject* b = engine::CreateObject("B");
        // Differs from the default scale, so a tool that reset objects to (1, 1, 1) would fail
        // here. B keeps the default for comparison.
        a->transform().setLocalScale({2, 2, 1});
        // The action runs before its frame, so f = 21 means 0.35 s after the start. The 90 frames
        // make 1.5 s, which leaves the last effect time to finish.
        for (int f = 0; f < 90; ++f) {
            c.at(App::Tool(), *a, *b, f);
            w.h().frames(1);
        }
        EXPECT_TRUE(near(a->transform().localScale(), {2, 2, 1})) << a->transform().localScale().x;
        EXPECT_TRUE(near(b->transform().localScale(), {1, 1, 1}));
    }
}

TEST(ToolFeedback, ASceneChangeMidBounceGivesAPersistentObjectItsRestScale) {
    World w;
    engine::GameObject* a = engine::CreateObject("A");
    engine::DontDestroyOnLoad(a);
    App::Tool().PlayBounce(*a);
    w.h().frames(4);
    // Makes sure the bounce is really under way. Otherwise the object would already be at its rest
    // scale and the final check would prove nothing.
    ASSERT_GT(a->transform().localScale().x, 1.01f);
    // No scene is loaded here; this call stands for the cleanup at a scene change. Ending the
    // tween alone would freeze the object at its current size, so the rest scale has to be written
    // back as well.
    App::Tool().ClearRandomTimers();
    w.h().frames(2);
    EXPECT_TRUE(near(a->transform().localScale(), {1, 1, 1}));
}

// Two objects take part: obj ends under the new parent at local position zero, while the hopper
// rises from y = 2 by 1.5 to 3.5 and lands at its starting height.
TEST(ToolFeedback, HopIntoANewParent) {
    World w;
    engine::GameObject* parent = engine::CreateObject("Parent");
    parent->transform().setPosition({5, 1, 0});
    engine::GameObject* obj = engine::CreateObject("Obj");
    obj->transform().setPosition({-2, 3, 0});
    engine::GameObject* hopper = engine::CreateObject("Hopper");
    hopper->transform().setPosition({0, 2, 0});
    int done = 0;
    float top = 0;
    App::Tool().HopTo(*parent, *obj, *hopper, 1.5f, 0.4f, 0.1f, [&] { ++done; });
    for (int i = 0; i < 45; ++i) {
        w.h().frames(1);
        // The top is seen only once per frame and can miss the exact peak, so it is checked with a
        // wider tolerance than the landing.
        top = std::max(top, hopper->transform().position().y);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(obj->transform().parent(), parent);
    EXPECT_TRUE(near(obj->transform().localPosition(), {0, 0, 0}));
    EXPECT_NEAR(hopper->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(top, 3.5f, 0.05f);
}

TEST(ToolFeedback, RandomIntExceptStaysInRangeAndNeverHangs) {
    struct Case {
        int min, max, except, only;  // only: the one possible answer, or INT_MIN when several
    };
    // The upper limit is exclusive: {0, 2, 0} can only give 1. An excluded value outside the
    // range, such as 9 in 0..4, changes nothing. When no valid value is left, min comes back even
    // if it is the excluded one, as in {3, 4, 3}.
    const Case cases[] = {
        {0, 5, 2, INT_MIN},   {0, 2, 0, 1},       {0, 2, 1, 0},
        {-3, 3, -3, INT_MIN}, {0, 4, 9, INT_MIN}, {3, 4, 3, 3},  // no other value: min, logged
        {5, 5, 0, 5},                                            // empty range: min, logged
        {7, 2, 4, 7},
    };
    World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " except " +
                     std::to_string(c.except));
        const size_t m = w.mark();
        for (int i = 0; i < 200; ++i) {
            const int r = game::MgrTool::RandomIntExcept(c.min, c.max, c.except);
            if (c.only != INT_MIN) {
                ASSERT_EQ(r, c.only);
            } else {
                ASSERT_NE(r, c.except);
                ASSERT_GE(r, c.min);
                ASSERT_LT(r, c.max);
            }
        }
        // True when no value can be drawn. {3, 4, 3} has one value and excludes it, and {7, 2, 4}
        // has none at all. {0, 2, 1} still has 0 left, so it must not log a warning.
        const bool degenerate = c.max - c.min <= 1 && (c.max <= c.min || c.except == c.min);
        EXPECT_EQ(w.logs("warning", m).empty(), !degenerate);
    }
}

TEST(ToolFeedback, GestureInputSwitchesOnAndOff) {
    World w;
    App::Tool().DisableGestureInput(true);  // no gesture input: nothing happens
    engine::GameObject* g = engine::CreateObject("FingerGesture");
    auto* gestures = g->addComponent<engine::GestureInput>();
    // Passing false must leave the switch as it is: still on here, and still off after
    // EnableGestureInput(false) below.
    App::Tool().DisableGestureInput(false);
    EXPECT_TRUE(gestures->enabled());
    App::Tool().DisableGestureInput(true);
    EXPECT_FALSE(gestures->enabled());
    EXPECT_FALSE(engine::GestureInput::gesturesOn());
    App::Tool().EnableGestureInput(false);
    EXPECT_FALSE(gestures->enabled());
    App::Tool().EnableGestureInput(true);
    EXPECT_TRUE(gestures->enabled());

    Plain* other = g->addComponent<Plain>();  // the seam takes another recogniser
    // Replaces the lookup of the gesture component. From here on the tool must switch what the
    // finder returns, so the GestureInput on the same object stays on.
    game::InterfaceHooks::setGestureFinder([other] { return other; });
    App::Tool().DisableGestureInput(true);
    EXPECT_FALSE(other->enabled());
    EXPECT_TRUE(gestures->enabled());
}

TEST(ToolFeedback, DownloadsArePolledEveryFrame) {
    World w;
    App::Tool();
    w.fake().serve("file:///x", "hello");
    auto req = game::Services::downloads().get("file:///x");
    // The test does not poll the request itself. These frames have to bring it to completion.
    w.h().frames(2);
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->text(), "hello");
}
