// Shared by the animation tests: a runtime plus a private assets folder that the tests write
// their clips, controllers and skeletons into.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/paths.h"

namespace animtest {

// Frames of 1/64 s keep every sum exact, so switch points fall on known frames.
inline constexpr float kDt = 1.0f / 64.0f;

struct AnimFixture : ::testing::Test {
    engine::Runtime rt;  // before the assets switch: project settings come from the real assets
    std::string dir;
    std::string previousAssets;
    std::vector<std::string> warnings;
    engine::Event<const std::string&, const std::string&, engine::LogLevel>::Token logToken = 0;

    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dd_anim_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        previousAssets = engine::Paths::assets();
        engine::Paths::setAssets(dir);
        logToken = engine::Log::messageEvent().add(
            [this](const std::string& text, const std::string&, engine::LogLevel l) {
                if (l != engine::LogLevel::Info) warnings.push_back(text);
            });
    }
    void TearDown() override {
        engine::Log::messageEvent().remove(logToken);
        engine::Paths::setAssets(previousAssets);
        std::filesystem::remove_all(dir);
    }
    // Writes <assets>/<relative> (folders made as needed).
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(dir) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Runs frames of kDt until `seconds` have passed.
    void run(double seconds) {
        for (int n = static_cast<int>(std::lround(seconds / kDt)); n > 0; --n) rt.frame(kDt);
    }
};

}  // namespace animtest
