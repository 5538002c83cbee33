// Seeded random fingers on every scene of the start-up road and the demo scenes: no crash, no
// error-level log line, no hang; the scene either moves on or keeps answering for the whole run.
#include <gtest/gtest.h>

#include "engine/autoplay/pilot.h"
#include "engine/data/scene_loader.h"
#include "support/harness.h"

namespace {

using engine::autoplay::Pilot;

// One run: the scene to load and the seed that makes its finger input repeatable. The names are
// string literals, so the pointers stay valid for the whole program.
struct RandomCase {
    const char* scene;
    uint32_t seed;
};

class RandomInput : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomInput, SceneSurvivesRandomFingers) {
    const RandomCase c = GetParam();
    engine::autoplay::PilotGoal goal;
    // Two ways to end: a touch that leads out of the scene finishes the run early, otherwise the
    // 90 s of random input run out.
    goal.leaveFirstScene = true;
    goal.exitWhenDone = false;
    goal.printProgress = false;
    goal.randomInputSeconds = 90;
    goal.randomSeed = c.seed;
    testsupport::HarnessOptions o;
    // The harness gets the same seed as the pilot, so one number identifies the whole case.
    o.seed = c.seed;
    o.extraInstallers = {engine::autoplay::pilotInstaller(goal)};
    testsupport::Harness h(o);
    // Checked before loading, so a scene that is absent is reported as skipped rather than failed.
    if (!h.runtime().scenes().exists(c.scene)) GTEST_SKIP() << "no scene " << c.scene;
    ASSERT_TRUE(h.loadScene(c.scene));
    Pilot& p = *Pilot::current();
    // 120 s is 30 s more than the random input lasts; passing it means the run hung.
    ASSERT_TRUE(h.runUntil([&] { return p.finished(); }, 120)) << "random run did not end";
    EXPECT_FALSE(p.failed()) << p.failure();
    EXPECT_FALSE(p.errorLogged()) << p.firstError();
}

// Builds the test's suffix: {"splash", 11} becomes "splash_11". GoogleTest needs unique names of
// letters, digits and underscores. Seed 24 appears twice in the table, and the scene name keeps
// those two apart.
std::string caseName(const ::testing::TestParamInfo<RandomCase>& info) {
    return std::string(info.param.scene) + "_" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RandomInput,
    ::testing::Values(RandomCase{"splash", 11}, RandomCase{"logo", 12}, RandomCase{"title", 13},
                      RandomCase{"choose", 14}, RandomCase{"cardump", 15}, RandomCase{"cardumpend", 16},
                      RandomCase{"cardumpendrecycle", 17}, RandomCase{"businesszone", 20},
                      RandomCase{"businesszoneend", 21}, RandomCase{"businesszoneendrecycle", 24},
                      RandomCase{"buildingruins", 22}, RandomCase{"buildingruinsend", 23},
                      RandomCase{"village", 24}, RandomCase{"villageend", 25},
                      RandomCase{"villageendrecycle", 26}, RandomCase{"snowfield", 29},
                      RandomCase{"snowfieldend", 30}, RandomCase{"snowfieldendrecycle", 31},
                      RandomCase{"buildingruinsendrecycle", 41}, RandomCase{"test_drive", 18},
                      RandomCase{"demo_physics", 19}),
    caseName);

}  // namespace
