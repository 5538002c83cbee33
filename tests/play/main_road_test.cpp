// The whole main road, played by the automated players through finger input: first scene, start
// movie, title, choice, the "cardump" drive, its press and its tyre game, back to "title" — in the
// Resource build and in the Bundle build, with one analytics entry and exit per scene a child
// passes and no fade to white cutting a fade from white short (a white flash); and a soak of several laps in one process whose live
// objects, routines, tweens and bodies are back to the same count at every "title".
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/autoplay/live_counts.h"
#include "engine/autoplay/pilot.h"
#include "engine/data/scene_loader.h"
#include "game/framework/managers/build_overrides.h"
#include "game/framework/managers/fade_scene.h"
#include "support/fade_checks.h"
#include "support/harness.h"

namespace {

using engine::autoplay::Pilot;
using engine::autoplay::PilotGoal;

const std::vector<std::string> kRoad = {"splash", "logo", "title", "choose", "cardump", "cardumpend",
                                        "cardumpendrecycle", "title"};
// Every scene a child passes reports its entry and exit; the level and the end scene report their end.
const std::vector<std::string> kRoadAnalytics = {
    "Enter_title",      "Exit_title",         "Enter_choose",   "Exit_choose",
    "Enter_cardump",    "EndExpcardump",      "Exit_cardump",   "Enter_cardumpend",
    "Exit_cardumpend",  "Enter_cardumpendrecycle", "EndExpCarDump", "Exit_cardumpendrecycle",
    "Enter_title"};
constexpr double kRoadBound = 30 * 60;  // game seconds for one lap, far above a real lap

PilotGoal roadGoal() {
    PilotGoal g;
    g.scene = "title";
    g.afterScene = "cardump";
    g.exitWhenDone = false;
    g.printProgress = false;
    g.options["level"] = "cardump";
    return g;
}

bool roadExists(testsupport::Harness& h) {
    for (const auto& s : kRoad)
        if (!h.runtime().scenes().exists(s)) return false;
    return true;
}

// The scenes visited, without the "Loading" scene between them.
std::vector<std::string> roadOf(const Pilot& p) {
    std::vector<std::string> out;
    for (const auto& v : p.visits())
        if (v.scene != "Loading") out.push_back(v.scene);
    return out;
}

class MainRoad : public ::testing::TestWithParam<game::AssetType> {
protected:
    void TearDown() override { game::BuildOverrides::clear(); }
};

TEST_P(MainRoad, PlaysFromTheFirstSceneBackToTitle) {
    game::BuildOverrides::clear();
    game::BuildOverrides::values().assetType = GetParam();
    testsupport::HarnessOptions o;
    o.extraInstallers = {engine::autoplay::pilotInstaller(roadGoal())};
    testsupport::Harness h(o);
    if (!roadExists(h)) GTEST_SKIP() << "the main road's scenes are not all there yet";
    ASSERT_TRUE(h.loadScene("splash"));
    Pilot& p = *Pilot::current();
    ASSERT_TRUE(h.runUntil([&] { return p.finished(); }, kRoadBound));
    ASSERT_FALSE(p.failed()) << p.failure();
    EXPECT_FALSE(p.errorLogged()) << p.firstError();
    EXPECT_EQ(roadOf(p), kRoad);
    h.frames(2);  // the title's first frame reports its entry
    std::vector<std::string> analytics;
    for (const auto& e : h.events("analytics")) analytics.push_back(e.value("name", ""));
    EXPECT_EQ(analytics, kRoadAnalytics);
    EXPECT_EQ(testsupport::fadeOutsCuttingAFadeIn(h.events("fade"), 1 / game::FadeScene::kRate),
              std::vector<std::string>{});
    EXPECT_GE(h.events("fade").size(), 2 * (kRoad.size() - 3)) << "the road's loads are covered by fades";
}

INSTANTIATE_TEST_SUITE_P(Builds, MainRoad, ::testing::Values(game::AssetType::Resource, game::AssetType::Bundle),
                         [](const auto& info) { return info.param == game::AssetType::Bundle ? "Bundle" : "Resource"; });

// Resident memory of this process in kB.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

int soakLaps() {
    const char* env = std::getenv("DD_SOAK_LAPS");
    return env ? std::max(3, std::atoi(env)) : 20;
}

TEST(MainRoadSoak, LapsComeBackToTheSameCountsAndMemory) {
    const int laps = soakLaps();
    std::vector<engine::autoplay::LiveCounts> counts;
    std::vector<long> memory;
    PilotGoal g = roadGoal();
    g.laps = laps;
    testsupport::Harness* harness = nullptr;
    g.onLap = [&](int) {
        counts.push_back(engine::autoplay::liveCounts(engine::Runtime::current()));
        memory.push_back(residentKb());
        harness->trace().clear();  // the test's own recording of the lap, not the game's memory
    };
    testsupport::HarnessOptions o;
    o.extraInstallers = {engine::autoplay::pilotInstaller(g)};
    testsupport::Harness h(o);
    harness = &h;
    if (!roadExists(h)) GTEST_SKIP() << "the main road's scenes are not all there yet";
    ASSERT_TRUE(h.loadScene("splash"));
    Pilot& p = *Pilot::current();
    ASSERT_TRUE(h.runUntil([&] { return p.finished(); }, kRoadBound * laps));
    ASSERT_FALSE(p.failed()) << p.failure();
    EXPECT_FALSE(p.errorLogged()) << p.firstError();
    ASSERT_EQ(static_cast<int>(counts.size()), laps);
    for (int i = 1; i < laps; ++i)
        EXPECT_EQ(engine::autoplay::describe(counts[static_cast<size_t>(i)]), engine::autoplay::describe(counts[0]))
            << "at title after lap " << i + 1;
    // Memory: after the last lap within 5 % of after the second (the first warms the caches).
    std::string perLap;
    for (long kb : memory) perLap += std::to_string(kb) + " ";
    EXPECT_LE(memory.back(), memory[1] + memory[1] / 20) << "kB at title after each lap: " << perLap;
}

}  // namespace
