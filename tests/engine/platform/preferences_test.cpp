#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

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
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/new/folder")) {
        names.push_back(e.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{Preferences::kFileName});
    auto json = nlohmann::json::parse(test::readFile(prefs.filePath()));
    EXPECT_EQ(json["CenterRateInterval"], 4);
}

TEST(Preferences, CorruptFileReadsAsEmptyAndStaysUntilTheNextSet) {
    // The deep one crashed every start: its values were kept and the next save overflowed the stack.
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (std::string corrupt : {std::string("{\"FirstRun\": \"fal"), std::string("[1, 2]"), std::string(), deep}) {
        SCOPED_TRACE(corrupt.substr(0, 20));
        TempFolder dir;
        test::writeFile(dir / Preferences::kFileName, corrupt);
        TraceRecorder trace;
        Preferences prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("FirstRun"));
        EXPECT_EQ(prefs.GetString("FirstRun", "none"), "none");
        EXPECT_EQ(trace.logs("error").size(), 1u);
        prefs.DeleteKey("FirstRun");
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(test::readFile(prefs.filePath()), corrupt);  // kept for inspection

        prefs.SetString("FirstRun", "false");
        auto json = nlohmann::json::parse(test::readFile(prefs.filePath()));
        EXPECT_EQ(json, nlohmann::json({{"FirstRun", "false"}}));
    }
}

}  // namespace
}  // namespace engine
