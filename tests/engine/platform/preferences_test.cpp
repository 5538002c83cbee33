#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform_test_support.h"

namespace engine {
namespace {

using test::TempFolder;
using test::TraceRecorder;

TEST(Preferences, ValuesSurviveANewStoreAndKeepTheirTypes) {
    TempFolder dir;
    TraceRecorder trace;
    {
        Preferences prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("FirstRun"));
        EXPECT_EQ(prefs.GetInt("RateInterval", 7), 7);
        prefs.SetString("FirstRun", "false");
        prefs.SetInt("RateInterval", -3);
        prefs.SetFloat("Volume", 0.25f);
        prefs.SetString("名字", "垃圾车");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
    }
    Preferences again(dir.path());
    EXPECT_TRUE(again.HasKey("FirstRun"));
    EXPECT_EQ(again.GetString("FirstRun"), "false");
    EXPECT_EQ(again.GetInt("RateInterval"), -3);
    EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(again.GetString("名字"), "垃圾车");
    EXPECT_FALSE(again.HasKey("Gone"));
    // A key of another type reads as the default.
    EXPECT_EQ(again.GetInt("FirstRun", 5), 5);
    EXPECT_EQ(again.GetString("RateInterval", "x"), "x");
    EXPECT_FLOAT_EQ(again.GetFloat("RateInterval"), -3.0f);  // an integer is a number

    auto sets = trace.named("pref_set");
    ASSERT_EQ(sets.size(), 5u);
    EXPECT_EQ(sets[0]["key"], "FirstRun");
    EXPECT_EQ(sets[0]["value"], "false");
    EXPECT_EQ(sets[1]["value"], "-3");
    EXPECT_EQ(sets[2]["value"], "0.25");
}

TEST(Preferences, WritesLeaveOnlyTheFileBehind) {
    TempFolder dir;
    Preferences prefs(dir.path() + "/new/folder");  // created on first write
    for (int i = 0; i < 5; ++i) prefs.SetInt("CenterRateInterval", i);
    EXPECT_TRUE(prefs.Save());  // the writes under way are done
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/new/folder")) {
        names.push_back(e.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{Preferences::kFileName});
    auto json = nlohmann::json::parse(test::readFile(prefs.filePath()));
    EXPECT_EQ(json["CenterRateInterval"], 4);
}

TEST(Preferences, WithoutAUserDataFolderValuesLiveInMemoryAndNothingIsWritten) {
    TempFolder cwd;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());  // where the files used to land
    std::vector<std::pair<const char*, std::string>> kept;
    for (const char* var : {"HOME", "XDG_DATA_HOME"}) {
        if (const char* v = std::getenv(var)) kept.emplace_back(var, v);
        unsetenv(var);
    }
    {
        Preferences prefs;
        EXPECT_EQ(prefs.folder(), "");
        EXPECT_EQ(prefs.filePath(), "");
        prefs.SetInt("CenterRateInterval", 3);
        prefs.SetString("FirstRun", "false");
        EXPECT_EQ(prefs.GetInt("CenterRateInterval"), 3);
        EXPECT_EQ(prefs.GetString("FirstRun"), "false");
        EXPECT_FALSE(prefs.Save());
    }
    for (const auto& [var, value] : kept) setenv(var, value.c_str(), 1);
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path())) << "something was written into the current folder";
}

// The names in the folder that start with `prefix`.
std::vector<std::string> namesStarting(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
}

TEST(Preferences, CorruptFileReadsAsEmptyAndIsKeptAside) {
    // The deep one crashed every start: its values were kept and the next save overflowed the stack.
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (std::string corrupt :
         {std::string("{\"FirstRun\": \"fal"), std::string("[1, 2]"), std::string(), deep}) {
        SCOPED_TRACE(corrupt.substr(0, 20));
        TempFolder dir;
        test::writeFile(dir / Preferences::kFileName, corrupt);
        TraceRecorder trace;
        Preferences prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("FirstRun"));
        EXPECT_EQ(prefs.GetString("FirstRun", "none"), "none");
        EXPECT_EQ(trace.logs("error").size(), 2u);  // the reason, and where the file is kept
        auto kept = namesStarting(dir.path(), std::string(Preferences::kFileName) + ".corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(test::readFile(dir / kept[0]), corrupt);  // a parent's settings can be recovered

        prefs.SetString("FirstRun", "false");
        EXPECT_TRUE(prefs.Save());
        auto json = nlohmann::json::parse(test::readFile(prefs.filePath()));
        EXPECT_EQ(json, nlohmann::json({{"FirstRun", "false"}}));
    }
}

TEST(Preferences, StaleTemporaryFilesAreRemovedAndAFifoIsNotWaitedOn) {
    TempFolder dir;
    const std::string stale = dir / (std::string(Preferences::kFileName) + ".tmp999999999");
    const std::string live = dir / (std::string(Preferences::kFileName) + ".tmp1");  // init is running
    const std::string other = dir / "prefs.json.tmpnotapid";
    for (const auto& f : {stale, live, other}) test::writeFile(f, "{}");
    ASSERT_EQ(::mkfifo((dir / Preferences::kFileName).c_str(), 0600), 0);
    Preferences prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("FirstRun"));  // returns instead of blocking on the FIFO
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
    prefs.SetString("FirstRun", "false");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(nlohmann::json::parse(test::readFile(prefs.filePath())),
              nlohmann::json({{"FirstRun", "false"}}));
}

// A change returns before its write reaches the disk; a write that fails is logged and the value
// reaches the file with the next Save, and the file is never left half written.
TEST(Preferences, ChangesAreWrittenOffTheCallersThreadAndAFailedWriteIsNotLost) {
    TempFolder dir;
    TraceRecorder trace;
    Preferences prefs(dir.path());
    prefs.SetInt("CenterRateInterval", 1);
    ASSERT_TRUE(prefs.Save());
    // The next write's temporary file is a FIFO: the writer waits at it until someone reads.
    const std::string tmp = dir / (std::string(Preferences::kFileName) + ".tmp" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0);
    prefs.SetInt("CenterRateInterval", 2);  // returns while the writer waits
    EXPECT_EQ(prefs.GetInt("CenterRateInterval"), 2);
    EXPECT_EQ(nlohmann::json::parse(test::readFile(prefs.filePath()))["CenterRateInterval"], 1)
        << "the old file stays whole meanwhile";
    EXPECT_EQ(nlohmann::json::parse(test::readFile(tmp))["CenterRateInterval"], 2) << "what the writer wrote";
    // A FIFO cannot be flushed to disk: that write fails, and Save writes the value again.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(trace.logs("error").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(test::readFile(prefs.filePath()))["CenterRateInterval"], 2);
    EXPECT_EQ(namesStarting(dir.path(), std::string(Preferences::kFileName) + ".tmp"),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
