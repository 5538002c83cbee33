// The start-up road played in the harness as a child would: splash, start movie, title, choice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/bundles.h"
#include "engine/platform/platform_test_support.h"
#include "game/framework/managers/build_overrides.h"
#include "game/framework/seams/services.h"
#include "game/frontend/choose_scene_controller.h"
#include "game/frontend/title_scene_manager.h"
#include "support/harness.h"

namespace {
using testsupport::Harness;
// One frame at 60 per second, about 0.017 s. The tolerances below are counted in frames because
// things can only happen on a frame.
constexpr double kFrame = 1.0 / 60;

// Gives the trace time of the first request for this scene. With none it gives -1, which lies far
// from the times expected below, so the comparison fails.
double requestTime(Harness& h, const std::string& scene, size_t since) {
    for (const auto& e : h.events("scene_load_request", since))
        if (e["scene"] == scene) return e["t"].get<double>();
    return -1;
}
// Counts requests for any scene, so a load of the wrong one shows up too.
size_t requests(Harness& h, size_t since) { return h.events("scene_load_request", since).size(); }

TEST(FrontendRoad, SplashJinglesThenLogoAt4Point1) {
    Harness h;
    ASSERT_TRUE(h.loadScene("splash"));
    const double t0 = engine::Time::time();
    const size_t mark = h.trace().size();
    // The type of the load is part of the match: a request for the logo made in another way would
    // run into the 6 s limit.
    ASSERT_TRUE(h.runUntilEvent("scene_load_request", {{"scene", "logo"}, {"type", "StreamAsync"}}, 6, mark));
    EXPECT_NEAR(requestTime(h, "logo", mark) - t0, 4.1, 2 * kFrame);
    // Each clip with its start in seconds after the splash has loaded.
    const std::pair<const char*, double> jingles[] = {{"quillory_idea", 0},
                                                      {"quillory_aha", 0.7},
                                                      {"quillory_water", 1.3},
                                                      {"quillory_new_brand", 1.8},
                                                      {"quillory_end", 3.3}};
    for (auto [clip, at] : jingles) {
        bool found = false;
        for (const auto& e : h.events("sound_play", mark))
            if (e["clip"] == clip) {
                // Only the first play of each clip is timed, and the loop then stops.
                EXPECT_NEAR(e["t"].get<double>() - t0, at, 2 * kFrame) << clip;
                found = true;
                break;
            }
        EXPECT_TRUE(found) << clip;
    }
    // The splash must ask once only, so another second passes before the requests are counted.
    h.step(1.0);
    EXPECT_EQ(h.events("scene_load_request", mark).size(), 1u);
}

TEST(FrontendRoad, StartMovieSkipTiming) {
    struct Case {
        double tapAt;  // -1: no tap
        double loadAt;
    };
    // A tap at 0.3 s is too early and changes nothing: the load comes at 6.6 s, as it does with no
    // tap. A tap at 0.7 s brings the load at once.
    for (Case c : {Case{0.3, 6.6}, Case{0.7, 0.7}, Case{-1, 6.6}}) {
        Harness h;
        ASSERT_TRUE(h.loadScene("logo"));
        const double t0 = engine::Time::time();
        const size_t mark = h.trace().size();
        if (c.tapAt >= 0) {
            // The tap falls tapAt seconds after t0, the same zero from which the load is measured.
            h.step(c.tapAt);
            h.tapAt({100, 100});
        }
        ASSERT_TRUE(
            h.runUntilEvent("scene_load_request", {{"scene", "title"}, {"type", "StreamFadeAsync"}}, 8, mark))
            << "tap at " << c.tapAt;
        // Three frames are 0.05 s, so the tap at 0.7 s must bring its request between 0.65 and
        // 0.75 s.
        EXPECT_NEAR(requestTime(h, "title", mark) - t0, c.loadAt, 3 * kFrame) << "tap at " << c.tapAt;
        // The voice is heard once, 0.2 s in, from its own start.
        auto plays = h.events("sound_play", mark);
        int welcome = 0;
        for (const auto& e : plays)
            if (e["clip"] == "welcome") {
                ++welcome;
                EXPECT_NEAR(e["t"].get<double>() - t0, 0.2, 2 * kFrame);
            }
        // Holds for the skipped movie too: the tap at 0.7 s comes after the voice has begun and
        // must not start it again.
        EXPECT_EQ(welcome, 1) << "tap at " << c.tapAt;
    }
}

TEST(FrontendRoad, ChildTapsFromSplashToChoiceScreen) {
    Harness h;
    ASSERT_TRUE(h.loadScene("splash"));
    ASSERT_TRUE(h.runUntilScene("logo", 8));
    // Late enough for the tap to skip the movie. Left alone it runs to 6.6 s, beyond the 4 s
    // allowed for the title below, so that wait passes only if the skip worked.
    h.step(0.6);
    h.tapAt({667, 375});
    ASSERT_TRUE(h.runUntilScene("title", 4));

    // The intro: taps are not seen until the button has slid in (1.5 s + 2 s).
    size_t mark = h.trace().size();
    h.step(1.0);
    // This tap comes about 1 s into the title and the next about 2 s in, both before the button
    // has settled at 3.5 s.
    ASSERT_TRUE(h.tap("Raptor"));
    h.step(1.0);
    ASSERT_TRUE(h.tap("Raptor"));
    EXPECT_EQ(requests(h, mark), 0u);
    auto* title = engine::FindObjectOfType<game::TitleSceneManager>();
    ASSERT_NE(title, nullptr);
    // From here on the title listens. The 3 s limit covers the roughly 1.5 s of the intro that are
    // left.
    ASSERT_TRUE(h.runUntil([&] { return title->WaitingForTap(); }, 3));
    // Empty sky: ignored, the handler stays.
    h.tapAt({40, 720});
    EXPECT_EQ(requests(h, mark), 0u);
    EXPECT_TRUE(title->WaitingForTap());
    ASSERT_TRUE(h.tap("StartButton"));
    EXPECT_TRUE(h.trace().contains("scene_load_request",
                                   {{"scene", "choose"}, {"type", "LoadingCacheStreamFadeAsync"}}, mark));
    // A second tap while the load is already under way. The count of one below shows that it asks
    // for nothing more.
    h.tapAt({667, 200});
    EXPECT_EQ(requests(h, mark), 1u);
    ASSERT_TRUE(h.runUntilScene("choose", 6));

    // The choice: stations rise, then a tap on the dinosaur is no station, and a level with no
    // scene yet is refused with a log line while the screen carries on.
    h.step(2.5);
    auto* choose = engine::FindObjectOfType<game::ChooseSceneController>();
    ASSERT_NE(choose, nullptr);
    // A fresh mark keeps the title's own request out of the checks on the choice screen.
    mark = h.trace().size();
    ASSERT_TRUE(h.tap("GuideDino"));
    EXPECT_FALSE(choose->Tapped());
    // Asked before the tap because it decides which outcome is right. The test holds both with and
    // without a snowfield scene.
    const bool hasScene = h.runtime().scenes().exists("snowfield");
    ASSERT_TRUE(h.tap("snowfield"));
    if (hasScene) {
        EXPECT_TRUE(h.trace().contains("scene_load_request", {{"scene", "snowfield"}}, mark));
        EXPECT_TRUE(choose->Tapped());
    } else {
        EXPECT_EQ(requests(h, mark), 0u);
        // A refused level must not count as the choice, or the screen would take itself to be
        // finished.
        EXPECT_FALSE(choose->Tapped());
        bool logged = false;
        for (const auto& t : h.trace().logTexts())
            if (t.find("\"snowfield\" has no scene yet") != std::string::npos) logged = true;
        EXPECT_TRUE(logged);
    }
}

// The Bundle build with the shipped bundles, but the title's cut short: the start movie's load
// falls back to the built-in title, which works, and the log says so.
TEST(FrontendRoad, CorruptTitleBundleStillEndsOnAWorkingTitle) {
    namespace fs = std::filesystem;
    // Stands in for the shipped folder, which is only read from, so the real bundles stay whole.
    engine::test::TempFolder streaming;
    const std::string shipped = engine::defaultStreamingAssetsFolder();
    const std::string titleFile = "title" + std::string(engine::kBundleSuffix);
    if (!fs::exists(shipped + titleFile)) GTEST_SKIP() << "no bundles built";
    // The other bundles are linked instead of copied. The title is left out because a cut version
    // of it is written below.
    for (const auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != titleFile) fs::create_symlink(e.path(), streaming / e.path().filename());
    const std::string whole = engine::test::readFile(shipped + titleFile);
    // Half of the bytes: the file is there to be fetched, but what it holds is incomplete.
    engine::test::writeFile(streaming / titleFile, whole.substr(0, whole.size() / 2));

    // The services and the asset type are global and must be in place before the harness below
    // starts to load scenes.
    game::Services::reset();
    game::Services::setBundles(std::make_unique<engine::Bundles>(streaming.path()));
    game::BuildOverrides::clear();
    game::BuildOverrides::values().assetType = game::AssetType::Bundle;
    // Puts the globals back even when an ASSERT leaves the test early. Locals are destroyed in
    // reverse order: first the harness in the inner block, then this reset lets go of the bundles,
    // and the temporary folder they read from goes last.
    struct Restore {
        ~Restore() {
            game::Services::reset();
            game::BuildOverrides::clear();
        }
    } restore;
    {
        Harness h;
        ASSERT_TRUE(h.loadScene("logo"));
        const size_t mark = h.trace().size();
        ASSERT_TRUE(h.runUntilScene("title", 10)) << "left on " << engine::ActiveSceneName();
        bool told = false;
        // The empty default keeps a log event without a text field from throwing.
        for (const auto& e : h.events("log", mark))
            if (e.value("text", "").find("did not load from its bundle") != std::string::npos) told = true;
        EXPECT_TRUE(told);
        // Shows that the bundle was really tried first, and that the built-in title did not simply
        // load straight away.
        EXPECT_TRUE(h.trace().contains("scene_bundle_fetch", {{"scene", "title"}}, mark));

        auto* title = engine::FindObjectOfType<game::TitleSceneManager>();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(h.runUntil([&] { return title->WaitingForTap(); }, 6));
        // Reaching the title is not enough: its button must also lead on to the choice screen.
        ASSERT_TRUE(h.tap("StartButton"));
        ASSERT_TRUE(h.runUntilScene("choose", 6)) << "the title works";
    }
}

}  // namespace
