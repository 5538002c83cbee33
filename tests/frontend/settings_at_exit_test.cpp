// The shipped binary writes its settings before the process ends: each start of the title counts
// one start of the rating card in the preference file, though the write is made on a worker thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/platform_test_support.h"
#include "game/frontend/center_rate.h"

namespace {

TEST(SettingsAtExit, EveryStartOfTheTitleReachesThePreferenceFile) {
    engine::test::TempFolder dir;
    const std::string run = "HOME=" + dir.path() + " XDG_DATA_HOME=" + dir.path() +
                            " SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " + DD_GAME_BINARY +
                            " --headless --scene title --frames 1 >/dev/null 2>&1";
    const std::string prefs = dir.path() + "/dinodrive/dinodrive/prefs.json";
    for (int start = 1; start <= 3; ++start) {
        ASSERT_EQ(std::system(run.c_str()), 0);
        const nlohmann::json values = nlohmann::json::parse(engine::test::readFile(prefs), nullptr, false);
        ASSERT_TRUE(values.is_object()) << "start " << start;
        EXPECT_EQ(values.value(game::CenterRate::kCounterKey, 0), start);
    }
}

}  // namespace
