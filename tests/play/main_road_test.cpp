// The whole road of each level, played by the automated players through finger input: first scene,
// start movie, title, choice, the level's drive and its end scenes, back to "title" — in the
// Resource build and in the Bundle build, with one analytics entry and exit per scene a child
// passes and no fade to white cutting a fade from white short (a white flash); and a soak of several laps in
// one process whose live objects, routines, tweens and bodies are back to the same count at every "title".
#include <gtest/gtest.h>
#include <malloc.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/autoplay/live_counts.h"
#include "engine/autoplay/pilot.h"
#include "engine/data/scene_loader.h"
#include "game/autoplay/autoplay_run.h"
#include "game/framework/managers/build_overrides.h"
#include "game/framework/managers/fade_scene.h"
#include "support/fade_checks.h"
#include "support/harness.h"

namespace {

using engine::autoplay::Pilot;
using engine::autoplay::PilotGoal;

// One level's road: the scenes from the first one through the level back to "title", and the
// analytics every scene a child passes reports (entry and exit; the level and its last scene
// their end).
struct Road {
    std::string level;
    std::vector<std::string> scenes;
    std::vector<std::string> analytics;
    int soakLapsDivisor;  // a long drive soaks fewer laps
};
const std::vector<Road> kRoads = {
    {"cardump",
     {"splash", "logo", "title", "choose", "cardump", "cardumpend", "cardumpendrecycle", "title"},
     {"Enter_title", "Exit_title", "Enter_choose", "Exit_choose", "Enter_cardump", "EndExpcardump",
      "Exit_cardump", "Enter_cardumpend", "Exit_cardumpend", "Enter_cardumpendrecycle", "EndExpCarDump",
      "Exit_cardumpendrecycle", "Enter_title"},
     1},
    {"businesszone",
     {"splash", "logo", "title", "choose", "businesszone", "businesszoneend", "businesszoneendrecycle",
      "title"},
     {"Enter_title", "Exit_title", "Enter_choose", "Exit_choose", "Enter_businesszone", "EndExpbusinesszone",
      "Exit_businesszone", "Enter_businesszoneend", "EndExpbusinesszoneend", "Exit_businesszoneend",
      "Enter_businesszoneendrecycle", "EndExpBusinessZone", "Exit_businesszoneendrecycle", "Enter_title"},
     4},
    {"buildingruins",
     {"splash", "logo", "title", "choose", "buildingruins", "buildingruinsend", "buildingruinsendrecycle",
      "title"},
     {"Enter_title", "Exit_title", "Enter_choose", "Exit_choose", "Enter_buildingruins",
      "EndExpbuildingruins", "Exit_buildingruins", "Enter_buildingruinsend", "EndExpbuildingruinsend",
      "Exit_buildingruinsend", "Enter_buildingruinsendrecycle", "EndExpBuildingRuins",
      "Exit_buildingruinsendrecycle", "Enter_title"},
     4},
    {"village",
     {"splash", "logo", "title", "choose", "village", "villageend", "villageendrecycle", "title"},
     {"Enter_title", "Exit_title", "Enter_choose", "Exit_choose", "Enter_village", "EndExpvillage",
      "Exit_village", "Enter_villageend", "EndExpvillageend", "Exit_villageend", "Enter_villageendrecycle",
      "EndExpVillageEnd", "Exit_villageendrecycle", "Enter_title"},
     4},
    {"snowfield",
     {"splash", "logo", "title", "choose", "snowfield", "snowfieldend", "snowfieldendrecycle", "title"},
     {"Enter_title", "Exit_title", "Enter_choose", "Exit_choose", "Enter_snowfield", "EndExpsnowfield",
      "Exit_snowfield", "Enter_snowfieldend", "EndExpSnowFieldEnd", "Exit_snowfieldend",
      "Enter_snowfieldendrecycle", "EndExpSnowField", "Exit_snowfieldendrecycle", "Enter_title"},
     4},
};
constexpr double kRoadBound = 30 * 60;  // game seconds for one lap, far above a real lap

bool roadExists(testsupport::Harness& h, const Road& road) {
    for (const auto& s : road.scenes)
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

class MainRoad : public ::testing::TestWithParam<std::tuple<size_t, game::AssetType>> {
  protected:
    void TearDown() override { game::BuildOverrides::clear(); }
};

TEST_P(MainRoad, PlaysFromTheFirstSceneBackToTitle) {
    const Road& road = kRoads[std::get<0>(GetParam())];
    game::BuildOverrides::clear();
    game::BuildOverrides::values().assetType = std::get<1>(GetParam());
    testsupport::HarnessOptions o;
    o.extraInstallers = {engine::autoplay::pilotInstaller(game::autoplay::mainRoadGoal(road.level, true))};
    testsupport::Harness h(o);
    if (!roadExists(h, road)) GTEST_SKIP() << "the road's scenes are not all there yet";
    ASSERT_TRUE(h.loadScene("splash"));
    Pilot& p = *Pilot::current();
    ASSERT_TRUE(h.runUntil([&] { return p.finished(); }, kRoadBound));
    ASSERT_FALSE(p.failed()) << p.failure();
    EXPECT_FALSE(p.errorLogged()) << p.firstError();
    EXPECT_EQ(roadOf(p), road.scenes);
    h.frames(2);  // the title's first frame reports its entry
    std::vector<std::string> analytics;
    for (const auto& e : h.events("analytics")) analytics.push_back(e.value("name", ""));
    EXPECT_EQ(analytics, road.analytics);
    EXPECT_EQ(testsupport::fadeOutsCuttingAFadeIn(h.events("fade"), 1 / game::FadeScene::kRate),
              std::vector<std::string>{});
    EXPECT_GE(h.events("fade").size(), 2 * (road.scenes.size() - 3))
        << "the road's loads are covered by fades";
}

INSTANTIATE_TEST_SUITE_P(Builds, MainRoad,
                         ::testing::Combine(::testing::Range(size_t{0}, kRoads.size()),
                                            ::testing::Values(game::AssetType::Resource,
                                                              game::AssetType::Bundle)),
                         [](const auto& info) {
                             return kRoads[std::get<0>(info.param)].level +
                                    (std::get<1>(info.param) == game::AssetType::Bundle ? "_Bundle"
                                                                                        : "_Resource");
                         });

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Resident memory of this process in kB, after the allocator has handed its free pages back, so
// that what is counted is what the game holds rather than how the free blocks happen to lie.
long residentKb() {
    malloc_trim(0);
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

class MainRoadSoak : public ::testing::TestWithParam<size_t> {};

TEST_P(MainRoadSoak, LapsComeBackToTheSameCountsAndMemory) {
    const Road& road = kRoads[GetParam()];
    const int laps = std::max(3, soakLaps() / road.soakLapsDivisor);
    std::vector<engine::autoplay::LiveCounts> counts;
    std::vector<long> memory;
    PilotGoal g = game::autoplay::mainRoadGoal(road.level, true);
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
    if (!roadExists(h, road)) GTEST_SKIP() << "the road's scenes are not all there yet";
    ASSERT_TRUE(h.loadScene("splash"));
    Pilot& p = *Pilot::current();
    ASSERT_TRUE(h.runUntil([&] { return p.finished(); }, kRoadBound * laps));
    ASSERT_FALSE(p.failed()) << p.failure();
    EXPECT_FALSE(p.errorLogged()) << p.firstError();
    ASSERT_EQ(static_cast<int>(counts.size()), laps);
    for (int i = 1; i < laps; ++i)
        EXPECT_EQ(engine::autoplay::describe(counts[static_cast<size_t>(i)]),
                  engine::autoplay::describe(counts[0]))
            << "at title after lap " << i + 1;
    // Memory: after the last lap within 5 % of after the second (the first warms the caches). The
    // address sanitizer holds freed blocks in its quarantine, so resident memory grows there by design;
    // its own leak check and the live counts above watch that build.
    if (kAddressSanitizer) return;
    std::string perLap;
    for (long kb : memory) perLap += std::to_string(kb) + " ";
    EXPECT_LE(memory.back(), memory[1] + memory[1] / 20) << "kB at title after each lap: " << perLap;
}

INSTANTIATE_TEST_SUITE_P(Levels, MainRoadSoak, ::testing::Range(size_t{0}, kRoads.size()),
                         [](const auto& info) { return kRoads[info.param].level; });

}  // namespace
