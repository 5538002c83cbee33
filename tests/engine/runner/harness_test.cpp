/*
 * Drives the test harness through taps, holds, drags and scene changes, then checks what the probe
 * components logged. Each test first makes a temporary assets folder, so it is still current when
 * the Harness on its 640x360 screen is torn down. Finger checks read the log events back from the
 * trace and compare text and game time. Clearing the trace between gestures makes each count start
 * at zero.
 */
#include "support/harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "runner_fixture.h"

using namespace engine;
using namespace runnertest;
using testsupport::Harness;
using testsupport::HarnessOptions;

namespace {

HarnessOptions small() {
    HarnessOptions o;
    o.width = 640;
    o.height = 360;
    return o;
}

// (text, game time) of the finger logs recorded so far.
std::vector<std::pair<std::string, double>> fingerLogs(const Harness& h) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& e : h.events("log")) {
        std::string t = e.value("text", "");
        // The prefixes keep finger lines and drop other log text. A missing text counts as empty,
        // but the time has no fallback, so a finger log without "t" is an error.
        if (t.starts_with("down") || t.starts_with("move") || t.starts_with("up"))
            out.emplace_back(t, e["t"].get<double>());
    }
    return out;
}

}  // namespace

TEST(RunnerHarness, TapHoldAndDragGoThroughTheFingerPath) {
    TempAssets assets;
    Harness h(small());
    ASSERT_TRUE(h.loadScene("probe"));
    auto button = h.screenPointOf("Button");  // world (2, 1) at 36 px a unit from the centre
    ASSERT_TRUE(button);
    // The camera's half height of 5 units covers 180 px, hence 36 px a unit: x = 320 + 2 * 36 and
    // y = 180 + 1 * 36, with y counted upwards.
    EXPECT_NEAR(button->x, 392, 1e-3);
    EXPECT_NEAR(button->y, 216, 1e-3);

    ASSERT_TRUE(h.tap("Button"));
    auto logs = fingerLogs(h);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].first, "down 0 at 392,216");
    EXPECT_EQ(logs[1].first, "up 0 at 392,216");
    EXPECT_NEAR(logs[1].second - logs[0].second, 1.0 / 60, 1e-5);  // down and up in consecutive frames

    h.trace().clear();
    h.hold({50, 40}, 1.0);
    logs = fingerLogs(h);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].first, "down 0 at 50,40");
    EXPECT_EQ(logs[1].first, "up 0 at 50,40");
    EXPECT_NEAR(logs[1].second - logs[0].second, 1.0, 1e-4);

    h.trace().clear();
    h.drag({100, 100}, {160, 130}, 0.5);
    logs = fingerLogs(h);
    ASSERT_EQ(logs.size(), 32u);  // down, 30 moves (one a frame), up
    EXPECT_EQ(logs.front().first, "down 0 at 100,100");
    // Each of the 30 moves covers 2 px across and 1 px up, so the 15th gives 100 + 30 and 100 +
    // 15. The 30th lands exactly on the end point.
    EXPECT_EQ(logs[15].first, "move 0 at 130,115");
    EXPECT_EQ(logs[30].first, "move 0 at 160,130");
    EXPECT_EQ(logs.back().first, "up 0 at 160,130");

    h.trace().clear();
    h.down({10, 10}, 0);
    h.down({20, 20}, 1);
    // One frame delivers both presses, and both fingers stay counted until their own release.
    h.frames(1);
    EXPECT_EQ(h.input().fingerCount(), 2);
    h.up(0);
    h.up(1);
    h.frames(1);
    logs = fingerLogs(h);
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[1].first, "down 1 at 20,20");
    EXPECT_EQ(logs[3].first, "up 1 at 20,20");
}

TEST(RunnerHarness, RunUntilSceneLogAndTimeout) {
    TempAssets assets;
    Harness h(small());
    ASSERT_TRUE(h.loadScene("a"));
    EXPECT_TRUE(h.runUntilScene("b", 2.0));
    // The switch waits for 0.5 s of scene time and takes effect on a frame boundary, so up to one
    // frame more is allowed.
    EXPECT_NEAR(h.time(), 0.5, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(h.runUntilLog("b awake", 0.1));    // it happened before this call
    EXPECT_TRUE(h.runUntilLog("b awake", 0.1, 0));  // ... as the whole record shows
    const double before = h.time();
    EXPECT_FALSE(h.runUntilScene("nowhere", 0.25));
    EXPECT_NEAR(h.time() - before, 0.25, 1.0 / 60);
    std::vector<std::string> loaded;
    for (const auto& e : h.events("scene_loaded")) loaded.push_back(e.value("scene", ""));
    EXPECT_EQ(loaded, (std::vector<std::string>{"a", "b"}));
}

TEST(RunnerHarness, TapWithoutACameraFailsTheTest) {
    TempAssets assets;
    Harness h(small());
    CreateObject("Lonely");  // and no camera at all
    // Starts as true, so the false checked below can only come from tap's return value.
    bool tapped = true;
    EXPECT_NONFATAL_FAILURE(tapped = h.tap("Lonely"), "no main camera");
    EXPECT_FALSE(tapped);
}
