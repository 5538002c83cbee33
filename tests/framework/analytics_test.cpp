// Scene entry and exit events, and an analytics service that fails.
#include "game/framework/seams/analytics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/runtime.h"
#include "framework/framework_world.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/seams/services.h"

using namespace fwtest;
using game::App;

// Checks that scenes carrying a tracker component report being entered and left, that a throwing
// backend doesn't disturb the game, and that events are written to a file. Scene changes go
// through the level manager and have to settle before the recorded events are compared.
TEST(AnalyticsEvents, EnterAndExitFollowTheSceneChange) {
    World w;
    w.writeScene("X", objectJson("Tracker", R"({ "type": "SceneAnalytics" })"));
    w.writeScene("Y", objectJson("Tracker", R"({ "type": "SceneAnalytics" })"));
    game::Services::analytics().setRecording(true);
    ASSERT_TRUE(App::Level().LoadScene("X", 0, game::SceneLoadType::LoadingCacheStreamFadeAsync));
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(App::Level().LoadScene("Y", 0, game::SceneLoadType::FadeAsync));
    ASSERT_TRUE(w.settle());
    // There is no exit for Y, because it is still the loaded scene.
    EXPECT_EQ(game::Services::analytics().recorded(),
              (std::vector<std::string>{"Enter_X", "Exit_X", "Enter_Y"}));

    engine::GameObject* t = engine::Find("Tracker");
    ASSERT_NE(t, nullptr);
    t->setActive(false);
    t->setActive(true);
    EXPECT_EQ(game::Services::analytics().recorded().back(), "Enter_Y")
        << "a second enter when enabled again";
    // Three events before and four now: switching the tracker off logged no exit, and only
    // switching it on again added an entry.
    EXPECT_EQ(game::Services::analytics().recorded().size(), 4u);
}

TEST(AnalyticsEvents, AFailingServiceCostsOneLogLine) {
    World w;
    game::AnalyticsLogger::SetBackend([](const std::string&) { throw std::runtime_error("service down"); });
    // Limits the log search below to lines written after this point.
    const size_t m = w.mark();
    game::AnalyticsLogger::LogEvent("EndExpcardump");
    auto lines = w.logs("info", m);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(game::AnalyticsLogger::kErrorPrefix) + "service down");
    w.writeScene("X", objectJson("Tracker", R"({ "type": "SceneAnalytics" })"));
    // The scene's own tracker reports through the same throwing backend, so the failure must not
    // break the load.
    ASSERT_TRUE(App::Level().LoadScene("X", 0, game::SceneLoadType::Default));
    EXPECT_TRUE(w.settle()) << "the game goes on";
}

TEST(AnalyticsEvents, EventsReachTheSinkFile) {
    World w;
    const std::string file = w.assets() + "/events.jsonl";
    ASSERT_TRUE(game::Services::analytics().openFile(file));
    game::AnalyticsLogger::LogEvent("Enter_title");
    // Closed before reading, so that buffered output is in the file.
    game::Services::analytics().closeFile();
    EXPECT_NE(engine::test::readFile(file).find("\"name\":\"Enter_title\""), std::string::npos);
    EXPECT_EQ(w.count("analytics"), 1u);
}
