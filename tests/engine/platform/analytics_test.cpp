/*
 * Checks that a logged event reaches each output of Analytics: the in-memory recording, the trace,
 * the info log and an open file. The first test follows two events, one with a non-ASCII name,
 * through all four. The second lets the file fail and checks that the trace goes on without it.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform_test_support.h"

namespace engine {
namespace {

using test::TraceRecorder;

TEST(Analytics, EventsGoToTraceLogFileAndRecorder) {
    test::TempFolder dir;
    std::string path = dir / "analytics.jsonl";
    // A line that is already there makes truncation visible: if openFile emptied the file,
    // "earlier" would be absent below.
    test::writeFile(path, "{\"event\":\"analytics\",\"name\":\"earlier\"}\n");
    Analytics analytics;
    analytics.setRecording(true);
    ASSERT_TRUE(analytics.openFile(path));
    TraceRecorder trace;
    analytics.LogEvent("Level1_Start");
    analytics.LogEvent("垃圾车");
    // Closed before the file is read back, so the result does not depend on when lines are
    // flushed.
    analytics.closeFile();

    EXPECT_EQ(analytics.recorded(), (std::vector<std::string>{"Level1_Start", "垃圾车"}));
    auto events = trace.named("analytics");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "垃圾车");
    EXPECT_EQ(trace.logs("info"), (std::vector<std::string>{"analytics: Level1_Start", "analytics: 垃圾车"}));

    std::istringstream lines(test::readFile(path));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"earlier", "Level1_Start", "垃圾车"}));  // appended
}

TEST(Analytics, FailingFileLogsOneLineAndEventsGoOn) {
    Analytics analytics;
    // Opening succeeds here, so the failure first shows when an event is written.
    ASSERT_TRUE(analytics.openFile("/dev/full"));  // every write fails: no space left
    TraceRecorder trace;
    analytics.LogEvent("a");
    analytics.LogEvent("b");
    auto errors = trace.logs("error");
    // One error for two events: the failed write closes the file, so "b" no longer tries it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("analytics sink failed: ", 0), 0u) << errors[0];
    EXPECT_EQ(trace.named("analytics").size(), 2u);
    EXPECT_FALSE(analytics.fileOpen());

    TraceRecorder again;
    EXPECT_FALSE(analytics.openFile("/nonexistent-folder/x.jsonl"));
    EXPECT_EQ(again.logs("error").size(), 1u);
}

}  // namespace
}  // namespace engine
