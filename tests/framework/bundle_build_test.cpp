#include "game/framework/packing/bundle_build.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/bundle.h"
#include "engine/platform/bundles.h"

namespace fs = std::filesystem;

// A scene and a sound clip of the same name ("logo") share one bundle: both must be in it, and each
// reader finds its own entry.
TEST(BundleBuildShared, SceneAndClipOfOneNameShareABundle) {
    fs::path root = fs::temp_directory_path() / ("dd_bundle_share_" + std::to_string(::getpid()));
    fs::create_directories(root / "assets" / "scenes");
    fs::create_directories(root / "gen" / "Audios");
    std::ofstream(root / "assets" / "scenes" / "logo.json") << R"({"objects":[]})";
    std::ofstream(root / "gen" / "Audios" / "logo.wav") << "RIFF";
    auto report = game::BundleBuild::build((root / "assets").string(), {(root / "gen").string()},
                                           (root / "out").string());
    ASSERT_TRUE(report.ok()) << report.error;
    engine::Bundles bundles((root / "out").string());
    auto b = bundles.open("logo");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->contains("logo.json"));
    EXPECT_TRUE(b->contains("logo.wav"));
    EXPECT_EQ(b->resolve("logo", ".json"), "logo.json");
    EXPECT_EQ(b->resolve("logo", ".wav"), "logo.wav");
    fs::remove_all(root);
}
