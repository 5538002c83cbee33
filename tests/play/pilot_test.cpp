// The automated-player toolkit: players start with their scene, tap widgets and scene objects
// through finger input, fail with a reason naming what was missing or too slow, and finish when
// their goal is met.
#include "engine/autoplay/pilot.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/ui_event_listener.h"
#include "support/harness.h"

namespace {

using engine::autoplay::Pilot;
using engine::autoplay::PilotGoal;
using engine::autoplay::PlayerRegistrar;

// Shared starting point for the goals in this file: with exitWhenDone off, a finished pilot hands
// control back to the test, which can still check its result.
PilotGoal quietGoal() {
    PilotGoal g;
    g.exitWhenDone = false;
    g.printProgress = false;
    return g;
}

struct PlayFixture : ::testing::Test {
    std::unique_ptr<testsupport::Harness> h;
    // Builds the harness with the pilot installed, then loads the scene. It has to run before
    // pilot() or h is used, because both come from here.
    void start(PilotGoal goal, const std::string& scene) {
        testsupport::HarnessOptions o;
        o.extraInstallers = {engine::autoplay::pilotInstaller(std::move(goal))};
        h = std::make_unique<testsupport::Harness>(o);
        ASSERT_TRUE(h->loadScene(scene));
    }
    Pilot& pilot() { return *Pilot::current(); }
};

// At namespace scope because the player is a plain function registered before any test runs. Other
// tests load "test_ui" too, so a test that counts clicks resets it first.
int gClicks = 0;

engine::Routine tapTheButtonTwice(Pilot& p) {
    co_await engine::NextFrame();
    // Added once, ahead of both taps, so two taps raise gClicks by exactly 2.
    engine::UIEventListener::Get(*p.find("Button")).onClick.add([](engine::GameObject&) { ++gClicks; });
    co_await p.tap("Button");
    co_await p.tap("Button");
    engine::Log::info("player done");
}
// Registered during static initialisation, so this player runs in every test that loads "test_ui".
// The 5 is its time limit in seconds and reappears in the failure text "within 5 s".
const PlayerRegistrar kUiPlayer("test_ui", 5, tapTheButtonTwice);

TEST_F(PlayFixture, PlayerTapsAnInterfaceWidgetThroughItsRootsCamera) {
    gClicks = 0;
    start(quietGoal(), "test_ui");
    // The 2 s limit lies inside the player's 5 s bound, so failed() is read before the unfinished
    // scene can time out.
    ASSERT_TRUE(h->runUntilLog("player done", 2));
    EXPECT_EQ(gClicks, 2);
    EXPECT_TRUE(pilot().logged("player done"));
    EXPECT_FALSE(pilot().failed()) << pilot().failure();
    ASSERT_EQ(pilot().visits().size(), 1u);
    EXPECT_EQ(pilot().visits()[0].scene, "test_ui");
}

TEST_F(PlayFixture, SceneThatDoesNotFinishInItsBoundFailsNamingIt) {
    start(quietGoal(), "test_ui");  // its player ends without leaving the scene
    // 8 s leaves room for the 5 s bound to expire and be reported.
    ASSERT_TRUE(h->runUntil([&] { return pilot().finished(); }, 8));
    EXPECT_TRUE(pilot().failed());
    EXPECT_NE(pilot().failure().find("'test_ui' did not finish within 5 s"), std::string::npos)
        << pilot().failure();
    EXPECT_TRUE(pilot().errorLogged());
}

engine::Routine tapSomethingMissing(Pilot& p) {
    co_await engine::NextFrame();
    co_await p.tap("NoSuchThing");
}
const PlayerRegistrar kRenderPlayer("test_render", 5, tapSomethingMissing);

TEST_F(PlayFixture, TapOnAMissingObjectFailsNamingObjectAndScene) {
    start(quietGoal(), "test_render");
    ASSERT_TRUE(h->runUntil([&] { return pilot().finished(); }, 2));
    EXPECT_NE(pilot().failure().find("'NoSuchThing'"), std::string::npos) << pilot().failure();
    EXPECT_NE(pilot().failure().find("'test_render'"), std::string::npos) << pilot().failure();
}

TEST_F(PlayFixture, LeavingTheFirstSceneFinishesASingleScenePlayer) {
    PilotGoal g = quietGoal();
    g.leaveFirstScene = true;
    start(g, "test_drive");  // no player: the pilot only watches
    // A few frames spent in the first scene must not count as leaving it; only the next load does.
    h->frames(3);
    EXPECT_FALSE(pilot().finished());
    ASSERT_TRUE(h->loadScene("test_ui"));
    EXPECT_TRUE(pilot().finished());
    EXPECT_FALSE(pilot().failed()) << pilot().failure();
}

TEST_F(PlayFixture, GoalSceneCountsOnlyAfterTheNamedScene) {
    PilotGoal g = quietGoal();
    g.scene = "test_ui";
    g.afterScene = "test_drive";
    start(g, "test_ui");
    // The goal scene is already active here, but "test_drive" has not been visited. The order
    // test_ui, test_drive, test_ui therefore finishes only at the third load.
    EXPECT_FALSE(pilot().finished());
    ASSERT_TRUE(h->loadScene("test_drive"));
    EXPECT_FALSE(pilot().finished());
    ASSERT_TRUE(h->loadScene("test_ui"));
    EXPECT_TRUE(pilot().finished());
    EXPECT_FALSE(pilot().failed()) << pilot().failure();
}

}  // namespace

namespace {

// Waits whose condition holds at once and whose texts are long enough to live on the heap.
engine::Routine waitsThatEndAtOnce(Pilot& p) {
    co_await engine::NextFrame();
    engine::Log::info("a log line that is longer than any small-string buffer");
    // The line was logged just above, so the condition already holds when the wait begins.
    co_await p.waitForLog("a log line that is longer than any small-string buffer", 1);
    co_await p.waitFor([&p] { return p.logged("a log line that is longer than any small-string buffer"); }, 1,
                       "a description that is longer than any small-string buffer");
    co_await p.waitForScene("demo_media", 1);
    // Ends the run explicitly, since this player never leaves its scene and would otherwise run
    // into its 5 s bound.
    p.complete();
}
const PlayerRegistrar kWaitPlayer("demo_media", 5, waitsThatEndAtOnce);

TEST_F(PlayFixture, WaitsThatHoldAtOnceEndCleanly) {
    start(quietGoal(), "demo_media");
    ASSERT_TRUE(h->runUntil([&] { return pilot().finished(); }, 2));
    EXPECT_FALSE(pilot().failed()) << pilot().failure();
}

}  // namespace
