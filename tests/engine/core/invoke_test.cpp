/*
 * Drives delayed and repeating calls by method name through a real runtime and checks on which
 * frame they fire. The fixture puts one probe component into a started state, and a helper then
 * runs frames and turns new entries in the shared call log into frame numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "probe.h"

using namespace engine;
using namespace coretest;

namespace {
struct InvokeTest : ::testing::Test {
    Runtime rt;
    Probe* p = nullptr;
    void SetUp() override {
        resetCalls();
        p = CreateObject("o")->addComponent<Probe>();
        // Gets Awake, OnEnable and Start over with; the log is then cleared so tests start from an
        // empty one.
        rt.frame(kFrame);
        resetCalls();
    }
    // Frame numbers (counted from the call) on which Ping fired.
    std::vector<int> firings(int frames, float dt = 0.1f) {
        std::vector<int> out;
        for (int i = 1; i <= frames; ++i) {
            size_t before = calls().size();
            rt.frame(dt);
            // Looks just at entries added by this frame. Two Pings in one frame would list its
            // number twice.
            for (size_t k = before; k < calls().size(); ++k)
                if (calls()[k] == "p.Ping") out.push_back(i);
        }
        return out;
    }
};
}  // namespace

TEST_F(InvokeTest, ZeroDelayFiresOnTheNextFrame) {
    p->Invoke("Ping", 0);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(firings(2), std::vector<int>{1});
}

TEST_F(InvokeTest, RepeatingFiresAtFirstThenEveryInterval) {
    p->InvokeRepeating("Ping", 1.0f, 1.5f);
    // 0.1 s frames: due at 1.0, 2.5, 4.0 -> frames 10, 25, 40
    EXPECT_EQ(firings(41), (std::vector<int>{10, 25, 40}));
}

TEST_F(InvokeTest, CancelByNameCancelsAllPendingOfThatName) {
    p->Invoke("Ping", 0.2f);
    p->Invoke("Ping", 0.3f);
    p->Invoke("Say", 0.2f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    p->CancelInvoke("Ping");
    EXPECT_FALSE(p->IsInvoking("Ping"));
    EXPECT_TRUE(p->IsInvoking("Say"));
    // firings counts Ping alone, so the Say that is still pending does not matter here.
    EXPECT_TRUE(firings(5).empty());
}

TEST_F(InvokeTest, TimeScaleZeroFreezesAndDeadOwnerNeverFires) {
    p->Invoke("Ping", 0.2f);
    Time::setTimeScale(0);
    EXPECT_TRUE(firings(10).empty());
    Time::setTimeScale(1);
    // The ten frozen frames added nothing to the 0.2 s delay, so it still needs two frames of 0.1
    // s.
    EXPECT_EQ(firings(3), std::vector<int>{2});

    p->Invoke("Ping", 0.2f);
    Destroy(p);
    EXPECT_TRUE(firings(5).empty());
}

TEST_F(InvokeTest, UnknownMethodIsAnErrorWhenScheduled) {
    std::vector<std::string> errors;
    auto token = Log::messageEvent().add([&](const std::string& m, const std::string&, LogLevel l) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    // No frame runs after this: the error has to come from the scheduling call itself.
    p->Invoke("NoSuchMethod", 0.1f);
    EXPECT_FALSE(p->IsInvoking("NoSuchMethod"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchMethod"), std::string::npos);
    Log::messageEvent().remove(token);
}
