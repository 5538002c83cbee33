/*
 * Tests coroutine routines: when each kind of wait resumes, and what ends a routine. A component
 * offers one routine per kind of wait and logs a name with the frame number on resuming, so a test
 * starts a routine, runs frames and reads the log. The timing tests repeat for several frame
 * lengths and time scales. The ending tests use a plain fixture and combine log counts with the
 * running state of handles.
 */
#include <gtest/gtest.h>

#include "engine/core/scheduler.h"
#include "probe.h"

using namespace engine;
using namespace coretest;

namespace {

// Records when each wait resumes (frame number and time).
struct Waiter : Component {
    std::vector<std::string> log;
    bool firstSegmentRan = false;
    // Entries look like "sec@3": what resumed, then the frame count at that moment.
    void note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }

    Routine Eager() {
        // Set ahead of the first co_await, so the test can tell that this part ran inside
        // StartRoutine without a frame.
        firstSegmentRan = true;
        co_await NextFrame{};
        note("after");
    }
    Routine Seconds(double s) {
        co_await WaitForSeconds(s);
        note("sec");
    }
    Routine Real(double s) {
        co_await WaitForSecondsRealtime(s);
        note("real");
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate{};
        note("fixed");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        note("eof");
    }
    // The name is taken by value because the coroutine lives on after the caller's temporary
    // string is gone; a reference would dangle after the first wait.
    Routine Forever(std::string name) {
        for (;;) {
            co_await NextFrame{};
            note(name);
        }
    }
    Routine AwaitOther(RoutineHandle h) {
        co_await h;
        note("awaited");
    }
};

// The parameter is a pair: frame length in seconds, then time scale.
struct RoutineTest : ::testing::TestWithParam<std::tuple<float, float>> {
    Runtime rt;
    Waiter* w = nullptr;
    void SetUp() override {
        Time::setTimeScale(std::get<1>(GetParam()));
        w = CreateObject("w")->addComponent<Waiter>();
    }
    float dt() const { return std::get<0>(GetParam()); }
    bool scaled() const { return std::get<1>(GetParam()) > 0; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(dt());
    }
};

}  // namespace

TEST_P(RoutineTest, FirstSegmentRunsInsideStart) {
    w->StartRoutine(w->Eager());
    EXPECT_TRUE(w->firstSegmentRan);
    EXPECT_TRUE(w->log.empty());
    frames(1);
    ASSERT_EQ(w->log.size(), 1u);
    EXPECT_EQ(w->log[0], "after@1");
}

TEST_P(RoutineTest, ZeroSecondWaitResumesNextFrame) {
    w->StartRoutine(w->Seconds(0));
    EXPECT_TRUE(w->log.empty());
    frames(1);
    ASSERT_EQ(w->log.size(), 1u);
    EXPECT_EQ(w->log[0], "sec@1");
}

TEST_P(RoutineTest, ScaledWaitResumesOnFirstFrameWithEnoughElapsedTime) {
    w->StartRoutine(w->Seconds(0.3));
    // At 1/60 s this gives 18 frames, at 1/30 s it gives 9. Subtracting 1e-6 keeps a quotient that
    // lands a hair above a whole number from being rounded up by a frame.
    int expected = static_cast<int>(std::ceil(0.3 / dt() - 1e-6));
    frames(expected - 1);
    EXPECT_TRUE(w->log.empty());
    frames(1);
    if (scaled()) {
        ASSERT_EQ(w->log.size(), 1u);
        EXPECT_EQ(w->log[0], "sec@" + std::to_string(expected));
    } else {
        EXPECT_TRUE(w->log.empty());  // time scale 0 freezes scaled waits
        frames(100);
        EXPECT_TRUE(w->log.empty());
    }
}

TEST_P(RoutineTest, RealTimeWaitIgnoresTimeScale) {
    w->StartRoutine(w->Real(0.3));
    frames(static_cast<int>(std::ceil(0.3 / dt() - 1e-6)));
    ASSERT_EQ(w->log.size(), 1u);
    // rfind with position 0 tests for a prefix; the frame number after it is left open.
    EXPECT_EQ(w->log[0].rfind("real@", 0), 0u);
}

TEST_P(RoutineTest, FixedWaitResumesOnlyWhenAFixedStepRuns) {
    w->StartRoutine(w->Fixed());
    frames(3);
    // Three frames cover at least 0.05 s, enough for a fixed step, and the routine waits once, so
    // one entry. At time scale 0 no fixed step runs and it keeps waiting.
    EXPECT_EQ(w->log.size(), scaled() ? 1u : 0u);
}

TEST_P(RoutineTest, EndOfFrameWaitResumesInTheSameFrameAfterUpdates) {
    w->StartRoutine(w->EndOfFrame());
    frames(1);
    ASSERT_EQ(w->log.size(), 1u);
    EXPECT_EQ(w->log[0], "eof@1");
}

// Two frame lengths times two time scales: each TEST_P runs four times.
INSTANTIATE_TEST_SUITE_P(StepsAndScales, RoutineTest,
                         ::testing::Combine(::testing::Values(1.0f / 60, 1.0f / 30),
                                            ::testing::Values(1.0f, 0.0f)));

// ---- how routines end ----

struct RoutineEndTest : ::testing::Test {
    Runtime rt;
    // Creating the object needs a live runtime, so rt has to stay declared above this member.
    Waiter* w = CreateObject("w")->addComponent<Waiter>();
    size_t count(const std::string& name) {
        size_t n = 0;
        // The "@" belongs to the match: without it, counting "a" would also pick up "awaited@..."
        // entries.
        for (auto& l : w->log) n += l.rfind(name + "@", 0) == 0;
        return n;
    }
};

TEST_F(RoutineEndTest, StopByNameEndsEveryInstanceOfThatNameOnly) {
    for (int i = 0; i < 3; ++i) w->StartRoutine("spin", w->Forever("spin"));
    w->StartRoutine("other", w->Forever("other"));
    rt.frame(kFrame);
    EXPECT_EQ(count("spin"), 3u);
    w->StopRoutine(std::string("spin"));
    rt.frame(kFrame);
    EXPECT_EQ(count("spin"), 3u);
    EXPECT_EQ(count("other"), 2u);
}

TEST_F(RoutineEndTest, StopByHandleEndsThatInstanceOnly) {
    // Both routines share the name "spin" but log as "a" and "b", which shows that the handle
    // picks out one instance and not the name.
    RoutineHandle a = w->StartRoutine("spin", w->Forever("a"));
    w->StartRoutine("spin", w->Forever("b"));
    w->StopRoutine(a);
    EXPECT_FALSE(a.running());
    rt.frame(kFrame);
    EXPECT_EQ(count("a"), 0u);
    EXPECT_EQ(count("b"), 1u);
}

TEST_F(RoutineEndTest, EndingTable) {
    struct Case {
        const char* what;
        std::function<void(Waiter*)> act;
        bool keepsRunning;
    };
    std::vector<Case> cases = {
        {"stop all", [](Waiter* x) { x->StopAllRoutines(); }, false},
        {"owner destroyed", [](Waiter* x) { Destroy(&x->gameObject()); }, false},
        {"component destroyed", [](Waiter* x) { Destroy(x); }, false},
        {"object deactivated", [](Waiter* x) { x->gameObject().setActive(false); }, false},
        {"component disabled", [](Waiter* x) { x->setEnabled(false); }, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Waiter* x = CreateObject(c.what)->addComponent<Waiter>();
        RoutineHandle h = x->StartRoutine(x->Forever("tick"));
        rt.frame(kFrame);
        c.act(x);
        rt.frame(kFrame);
        rt.frame(kFrame);
        EXPECT_EQ(h.running(), c.keepsRunning);
        if (c.keepsRunning) {
            // One tick before the action and two after it, so disabling the component has not cost
            // it a frame.
            EXPECT_EQ(x->log.size(), 3u);
        }
    }
    // The objects of earlier rows stay in the same runtime, so a routine that wrongly survived its
    // row would show up in this total.
    EXPECT_EQ(rt.scheduler().runningCount(), 1u);  // only the disabled component's routine
}

TEST_F(RoutineEndTest, AwaiterResumesWhenAwaitedRoutinesComponentIsDestroyed) {
    Waiter* other = CreateObject("other")->addComponent<Waiter>();
    RoutineHandle target = other->StartRoutine(other->Forever("x"));
    w->StartRoutine(w->AwaitOther(target));
    rt.frame(kFrame);
    EXPECT_EQ(count("awaited"), 0u);
    Destroy(other);
    rt.frame(kFrame);
    rt.frame(kFrame);
    EXPECT_EQ(count("awaited"), 1u);
}

TEST_F(RoutineEndTest, AwaiterResumesInTheFrameTheAwaitedRoutineFinishes) {
    // 0.05 s is three frames of 1/60 s. Both entries must carry frame 3, with the awaited routine
    // logging first.
    RoutineHandle target = w->StartRoutine(w->Seconds(0.05));
    w->StartRoutine(w->AwaitOther(target));
    for (int i = 0; i < 3; ++i) rt.frame(kFrame);
    ASSERT_EQ(w->log.size(), 2u);
    EXPECT_EQ(w->log[0], "sec@3");
    EXPECT_EQ(w->log[1], "awaited@3");
}

TEST_F(RoutineEndTest, RoutinesOnPersistentObjectsSurviveSceneSwitch) {
    // Scene switches tear down only objects not marked persistent.
    Waiter* keep = CreateObject("keep")->addComponent<Waiter>();
    DontDestroyOnLoad(&keep->gameObject());
    RoutineHandle k = keep->StartRoutine(keep->Forever("k"));
    // The fixture's object is not marked persistent, so its routine serves as the counterpart that
    // must end.
    RoutineHandle gone = w->StartRoutine(w->Forever("w"));
    rt.destroyAllNonPersistent();
    rt.frame(kFrame);
    EXPECT_TRUE(k.running());
    EXPECT_FALSE(gone.running());
}
