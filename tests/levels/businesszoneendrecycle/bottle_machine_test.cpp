// The bottle-making machine: its run from the parked place to the mould in place, each
// injector's shots (head and liquid in steps, a busy or empty injector refusing, two injectors at
// once), the end raised once, and a count above two that still runs out.
#include <gtest/gtest.h>

#include <cmath>

#include "bottle_game.h"
#include "engine/data/paths.h"
#include "engine/data/scene_file.h"
#include "engine/tween/tweens.h"

namespace {

using namespace bottletest;

// HeadY and LiquidScale are called on the class with no hall of machinery loaded, so this checks
// the arithmetic alone; the tests below see the same numbers on the moving parts.
TEST(BottleMachine, HeadAndLiquidStandInProportionToTheShotsDone) {
    struct Case {
        int done, total;
        float head, liquid;
    };
    // The head goes down 1.8 and the liquid shrinks from 3.2 to 0, both by the share done / total:
    // 1 of 3 gives -1.8 / 3 = -0.6 and 3.2 x 2/3 = 2.1333. With 5 of 3 the share stops at one, so
    // an excess count can't drive the head lower or turn the scale negative.
    const Case cases[] = {{0, 2, 0, 3.2f},        {1, 2, -0.9f, 1.6f}, {2, 2, -1.8f, 0}, {1, 1, -1.8f, 0},
                          {1, 3, -0.6f, 2.1333f}, {3, 3, -1.8f, 0},    {5, 3, -1.8f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
        EXPECT_NEAR(ModelController::HeadY(c.done, c.total), c.head, 1e-4);
        EXPECT_NEAR(ModelController::LiquidScale(c.done, c.total), c.liquid, 1e-3);
    }
}

// StartMachine is called directly, without playing the push and fire stages. All times are
// measured from t0, and each runUntil stops just after or just before a moment of the run.
TEST(BottleMachine, TheRunRollsInSucksFillsAndBringsTheMould) {
    BottleGame g;
    g.h.frames(1);
    EXPECT_NEAR(BottleGame::at(g.machine->gameObject()).x, ModelController::kParked.x, 1e-3)
        << "parked off screen";
    const size_t m0 = g.mark();
    const double t0 = g.now();
    g.machine->StartMachine();
    g.h.runUntil([&] { return g.now() >= t0 + 2.05; }, 3);
    EXPECT_NEAR(BottleGame::at(g.machine->gameObject()).x, ModelController::kInPlaceX, 1e-3);
    // Still 0.05 s short of the kill, so the tween must be found running here; without this check
    // the one at 13 s would also pass if it had never started.
    g.h.runUntil([&] { return g.now() >= t0 + 9.45; }, 8);
    EXPECT_TRUE(engine::tween::isTweening(ModelController::kSuckWater));
    g.h.runUntil([&] { return g.now() >= t0 + 13; }, 4);
    EXPECT_FALSE(engine::tween::isTweening(ModelController::kSuckWater)) << "killed at 9.5 s";
    EXPECT_NEAR(g.machine->bubbleCircle->transform().localScale().x, 0.5f, 1e-3) << "completed, not dropped";
    const engine::Vec3 mould = g.machine->model->transform().localPosition();
    EXPECT_NEAR(mould.x, 0, 1e-3);
    EXPECT_NEAR(mould.y, ModelController::kMouldUnderY, 1e-3);
    EXPECT_NEAR(g.machine->node1->transform().localPosition().y, ModelController::kNozzleDownY, 1e-3);

    // Expected at 4.5, 6.5 and 8.5 s.
    const auto plunges = g.soundTimes("plunger", m0);
    ASSERT_EQ(plunges.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(plunges[i] - t0, 4.5 + 2.0 * static_cast<double>(i), 0.05);
    // Expected at 4, 5.5, 7 and 8.5 s; a fifth would be due at 10 s, which the run to 13 s would
    // have caught.
    const auto bubbles = g.soundTimes("bister_appear", m0);
    ASSERT_EQ(bubbles.size(), 4u) << "none after the cancel at 9.5 s";
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(bubbles[i] - t0, 4.0 + 1.5 * static_cast<double>(i), 0.05);
    // The run leaves the injectors full: head at 0 and liquid at 3.2, the values for no shots
    // done.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(g.machine->m_injectors[static_cast<size_t>(i)].head->transform().localPosition().y, 0,
                    1e-3);
        EXPECT_NEAR(g.machine->m_injectors[static_cast<size_t>(i)].plasticLiquid->transform().localScale().y,
                    3.2f, 1e-3);
    }
}

TEST(BottleMachine, EachShotStepsTheInjectorDownAndABusyOrEmptyOneRefuses) {
    BottleGame g;
    g.h.frames(1);
    game::PlasticInjector& a = g.machine->m_injectors[0];
    game::PlasticInjector& b = g.machine->m_injectors[1];
    const size_t m0 = g.mark();
    g.machine->Inject(0);
    g.h.step(0.2);
    // Only 0.2 s into the first shot. If this call were accepted, the count below would be 0
    // instead of 1 and a third press would sound.
    g.machine->Inject(0);  // busy
    g.machine->Inject(1);  // another injector runs beside it
    g.h.step(1);
    EXPECT_EQ(a.canInjectTimes, 1);
    EXPECT_EQ(b.canInjectTimes, 1);
    EXPECT_TRUE(a.isOperating);
    EXPECT_NEAR(a.head->transform().localPosition().y, -0.9f, 1e-3);
    EXPECT_NEAR(a.plasticLiquid->transform().localScale().y, 1.6f, 1e-3);
    EXPECT_NEAR(a.plasticLiquidOutside->size.y, 2.5f, 0.05f) << "the stream is pressed out";
    EXPECT_EQ(g.soundTimes("press_water", m0).size(), 2u);
    // Injector 0 is now 4.5 s into its shot and injector 1 is 4.3 s into its own, so both bottles
    // are out and injector 0 accepts again.
    g.h.step(3.3);  // the shot is over: 1 + 1.333 + delayTime + 0.5 s
    EXPECT_FALSE(a.isOperating);
    EXPECT_EQ(g.machine->newBottleParent->transform().childCount(), 2u) << "two bottles made";
    g.machine->Inject(0);
    g.h.step(1.1);
    EXPECT_EQ(a.canInjectTimes, 0);
    EXPECT_NEAR(a.head->transform().localPosition().y, -1.8f, 1e-3);
    EXPECT_NEAR(a.plasticLiquid->transform().localScale().y, 0, 1e-3);
    g.h.step(3.3);
    // Not busy any more, so only the spent count can refuse it: the presses stay at three, two
    // from injector 0 and one from injector 1.
    g.machine->Inject(0);  // empty
    g.h.step(0.2);
    EXPECT_EQ(g.soundTimes("press_water", m0).size(), 3u);
    EXPECT_EQ(a.canInjectTimes, 0);
}

// Three injectors with two shots each make six. The third round of calls comes after the end and
// must add neither a press nor a second "Game Over".
TEST(BottleMachine, TheSixthShotEndsTheGameOnceAndLaterShotsDoNothing) {
    BottleGame g;
    g.h.frames(1);
    const size_t m0 = g.mark();
    for (int i = 0; i < 3; ++i) g.machine->Inject(i);
    g.h.step(4);  // a shot takes 1 + 1.333 + delayTime + 0.5 s
    double sixth = 0;
    for (int i = 0; i < 3; ++i) {
        // No time passes inside the loop, so this is the moment the last shot starts. The end is
        // logged 1 + 1.333 s later, before the shot's delayTime and final 0.5 s are over.
        if (i == 2) sixth = g.now();
        g.machine->Inject(i);
    }
    g.h.step(4);  // a shot takes 1 + 1.333 + delayTime + 0.5 s
    for (int i = 0; i < 3; ++i) g.machine->Inject(i);
    g.h.step(2);
    EXPECT_TRUE(g.machine->AllInjectorsEmpty());
    EXPECT_TRUE(g.machine->isFinished);
    int overs = 0;
    for (const auto& e : g.h.events("log", m0)) overs += e.value("text", "") == "Game Over";
    EXPECT_EQ(overs, 1);
    EXPECT_NEAR(g.logTime("Game Over", m0) - sixth, 2.333, 0.05);
    EXPECT_EQ(g.soundTimes("press_water", m0).size(), 6u);
}

TEST(BottleMachine, ACountAboveTwoStillRunsOutAndEndsTheGame) {
    BottleGame g;
    g.h.frames(1);
    // Raised before any shot is made, so that all three injectors count down from 3.
    for (auto& inj : g.machine->m_injectors) inj.canInjectTimes = 3;
    const size_t m0 = g.mark();
    // The 4 s wait in each round matters: a call on an injector still busy would be refused, and
    // fewer than nine shots would be made.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i) g.machine->Inject(i);
        g.h.step(4);  // a shot takes 1 + 1.333 + delayTime + 0.5 s
    }
    EXPECT_EQ(g.soundTimes("press_water", m0).size(), 9u);
    EXPECT_TRUE(g.machine->AllInjectorsEmpty());
    // logTime gives -1 when the text was never logged, so a positive time proves that the game
    // ended.
    EXPECT_GT(g.logTime("Game Over", m0), 0);
}

}  // namespace

namespace {

// A game that could never end is refused at load, naming the field.
TEST(BottleMachine, AGameThatCouldNeverEndIsRefusedAtLoad) {
    testsupport::Harness h;  // the game's types and paths, as for the real load
    engine::Json doc;
    std::string err;
    ASSERT_TRUE(engine::SceneFile::parseFile(engine::Paths::assets() + "/scenes/businesszoneendrecycle.json",
                                             doc, err))
        << err;
    // The untouched document has to build first; otherwise a refusal below could come from
    // something other than the breakage.
    ASSERT_TRUE(engine::SceneFile::build(doc, "businesszoneendrecycle.json").ok());
    struct Breakage {
        const char* component;
        const char* field;
        engine::Json value;
    };
    // Each piece is counted once, so nine can never reach ten. A null value is only a marker for
    // the loop below and is not written into the document.
    const Breakage cases[] = {
        {"BusinessZoneRecycyleManager", "needPushedNumbers", 10},  // only nine pieces have bodies
        {"ModelController", "m_injectors", nullptr},               // an injector with no shot
    };
    for (const Breakage& b : cases) {
        SCOPED_TRACE(b.field);
        // A fresh copy for each case, so that one breakage doesn't carry over into the next.
        engine::Json broken = doc;
        for (auto& o : broken["objects"])
            if (o.contains("components"))
                for (auto& c : o["components"])
                    if (c.value("type", "") == b.component) {
                        // For the marker, just the second injector's count is set to 0 and the
                        // rest of the list stays valid; otherwise the whole field is replaced.
                        if (b.value.is_null())
                            c[b.field][1]["canInjectTimes"] = 0;
                        else
                            c[b.field] = b.value;
                    }
        engine::SceneFile::Built built = engine::SceneFile::build(broken, "businesszoneendrecycle.json");
        EXPECT_FALSE(built.ok());
        // A failed build is not enough: the message must name the broken field, which rules out a
        // refusal for an unrelated reason.
        EXPECT_NE(built.error.find(b.field), std::string::npos) << built.error;
    }
}

}  // namespace
