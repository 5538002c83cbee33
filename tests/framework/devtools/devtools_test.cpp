// The developer tools: on only with the root's _Debug or --dev; the 20-press scene-jump grid and
// its fifteen scenes, the colour console with its bounded list and log hook, the title selector's
// grid, the frame counter and the torque test drive.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/debug/debug_overlay.h"
#include "engine/debug/dev_tools.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runner/command_line.h"
#include "framework/effects/effects_scene.h"
#include "game/framework/devtools/dev_mode.h"
#include "game/framework/devtools/recycle_scene_loader.h"
#include "game/framework/devtools/show_fps.h"
#include "game/framework/devtools/test_console.h"
#include "game/framework/devtools/title_scene_selecter.h"
#include "game/framework/devtools/torque_test.h"
#include "game/framework/managers/build_overrides.h"

namespace {

using namespace engine;
using fwtest::World;
using game::MyDebug;
using game::RecycleSceneLoader;
using game::TestConsole;

// Template leaves `_Debug` true in the root template. Option turns it false there and sets the
// developer override instead. Off has neither, so the two ways of switching the tools on are
// tested apart.
enum class Dev { Off, Template, Option };

// A world whose root template has _Debug off, switched on by the template or by --dev.
std::unique_ptr<World> devWorld(Dev dev) {
    std::string tmpl = fwtest::appTemplateJson();
    const std::string on = "\"_Debug\": true";
    // The template must contain exactly this text, single space included: if find() returned npos,
    // replace() would throw std::out_of_range. In the Template case the text is replaced by
    // itself.
    tmpl.replace(tmpl.find(on), on.size(), dev == Dev::Template ? on : "\"_Debug\": false");
    fwtest::WorldOptions o;
    o.appTemplate = tmpl;
    auto w = std::make_unique<World>(o);
    // Assigned for all three values, false included, because the override is static and would
    // otherwise carry over from the world of an earlier case.
    game::BuildOverrides::values().developer = dev == Dev::Option;
    // The menu flag and the console's entries are static too and outlive a World, so a new world
    // starts with the grid closed and the list empty.
    RecycleSceneLoader::showMenu = false;
    MyDebug::ClearEntries();
    return w;
}

// The fifteen jump targets exist as scenes, so the loads run to the end.
void writeJumpScenes(World& w) {
    // kCells is indexed by column first, then row. Each scene gets a single marker object, which
    // is enough for a load to finish.
    for (const auto& column : RecycleSceneLoader::kCells)
        for (const auto& cell : column) w.writeScene(std::string(cell.scene), fwtest::objectJson("Marker"));
}

// Runs the same scene under the three switches. A fresh world per case matters, since the
// components decide from the root whether they take part.
TEST(DevTools, OnlyWithTheDebugFlagOrTheDeveloperOption) {
    struct Case {
        Dev dev;
        bool active;
    };
    for (const Case c : {Case{Dev::Off, false}, Case{Dev::Template, true}, Case{Dev::Option, true}}) {
        auto w = devWorld(c.dev);
        ASSERT_TRUE(fxtest::loadEffectScene(*w, "devtools"));
        w->h().frames(1);
        EXPECT_EQ(game::DevMode::active(), c.active) << static_cast<int>(c.dev);
        EXPECT_EQ(DevTools::debugFlag(), c.active) << "the engine overlay follows the root";
        auto* console = fxtest::only<TestConsole>();
        EXPECT_EQ(console->hooked(), c.active);
        EXPECT_EQ(console->getComponent<MyDebug>() != nullptr, c.active);
        // Twenty presses anywhere open the grid only when the tools are on.
        auto* loader = fxtest::only<RecycleSceneLoader>();
        // x runs from 100 to 290, so the presses are counted wherever they land and not on one
        // spot.
        for (int i = 0; i < 20; ++i) w->h().tapAt({100.f + 10 * i, 600});
        EXPECT_EQ(RecycleSceneLoader::showMenu, c.active);
        // Zero in all three cases: with the tools on the twentieth press starts the count again,
        // with them off no press is left counted.
        EXPECT_EQ(loader->pressCount, 0);
        // The test drive does nothing without them either.
        auto* torque = fxtest::only<game::TorqueTest>();
        // The mark limits the check below to lines logged during the next 0.1 s, leaving out what
        // the scene load wrote.
        const size_t m = w->mark();
        w->h().step(0.1);
        EXPECT_EQ(w->logs("info", m).empty(), !c.active) << "CurrentSpeed lines";
        (void)torque;
    }
    // Both the overrides and the engine's debug flag are process-wide, so they are put back for
    // the tests that follow.
    game::BuildOverrides::clear();
    DevTools::setDebugFlag(false);
}

TEST(DevTools, TheDeveloperOptionOnTheCommandLine) {
    // Start from no overrides, so that the first parse can show that parsing without --dev leaves
    // developer false.
    game::BuildOverrides::clear();
    std::vector<OptionSpec> table = builtinOptions();
    // The game's options are appended to the engine's built-in ones. Parsing with the joined table
    // writes straight into BuildOverrides::values(), which is why the checks read the result from
    // there.
    for (auto& o : game::BuildOverrides::options()) table.push_back(o);
    EXPECT_TRUE(parseCommandLine({"--headless"}, table).ok());
    EXPECT_FALSE(game::BuildOverrides::values().developer);
    EXPECT_TRUE(parseCommandLine({"--headless", "--dev"}, table).ok());
    EXPECT_TRUE(game::BuildOverrides::values().developer);
    // Only the parse result is checked here; developer is still true from the line before.
    EXPECT_FALSE(parseCommandLine({"--dev=yes"}, table).ok()) << "a flag takes no value";
    EXPECT_NE(usageText("dinodrive", table).find("--dev"), std::string::npos);
    game::BuildOverrides::clear();
}

TEST(DevTools, TwentyPressesToggleTheJumpGridAndEachCellLoadsItsScene) {
    auto w = devWorld(Dev::Option);
    writeJumpScenes(*w);
    ASSERT_TRUE(fxtest::loadEffectScene(*w, "devtools"));
    auto* loader = fxtest::only<RecycleSceneLoader>();
    // Forty presses are two full toggles. Looking at presses 19, 20 and 39 pins the change to the
    // twentieth press exactly: one press early or late would fail.
    for (int i = 1; i <= 40; ++i) {
        w->h().tapAt({667, 200});
        if (i == 19) EXPECT_FALSE(RecycleSceneLoader::showMenu);
        if (i == 20) EXPECT_TRUE(RecycleSceneLoader::showMenu) << "opened by the 20th";
        if (i == 39) EXPECT_TRUE(RecycleSceneLoader::showMenu);
    }
    EXPECT_FALSE(RecycleSceneLoader::showMenu) << "closed by the 40th";
    EXPECT_EQ(loader->pressCount, 0);

    // The grid: (c W/5, r 70) from the top left, (W/5 - 10) x 60.
    const Rect r = RecycleSceneLoader::CellRect(2, 1, 1334, 750);
    // For column 2, row 1 on a 1334 x 750 screen this gives x 533.6, y 620, width 256.8, height
    // 60. Rect y is the bottom edge measured upwards, so the 70 from the top and the cell's own
    // height are both subtracted from 750.
    EXPECT_FLOAT_EQ(r.x, 2 * 1334 / 5.f);
    EXPECT_FLOAT_EQ(r.y, 750 - 70 - 60);
    EXPECT_FLOAT_EQ(r.w, 1334 / 5.f - 10);
    EXPECT_FLOAT_EQ(r.h, 60);

    struct Case {
        int column, row;
        const char* caption;
        const char* scene;
    };
    // The rows follow one pattern: row 0 is the area's own scene, row 1 adds "end" and row 2 adds
    // "endrecycle". The captions are compared as well, since a cell with the right scene under the
    // wrong label would mislead the user.
    const Case cases[] = {
        {0, 0, "垃圾车", "village"},
        {0, 1, "垃圾粉碎分类", "villageend"},
        {0, 2, "垃圾焚烧", "villageendrecycle"},
        {1, 0, "叉车", "cardump"},
        {1, 1, "废车粉碎", "cardumpend"},
        {1, 2, "轮胎回收", "cardumpendrecycle"},
        {2, 0, "扫雪车", "snowfield"},
        {2, 1, "雪球垃圾分类", "snowfieldend"},
        {2, 2, "废纸箱回收", "snowfieldendrecycle"},
        {3, 0, "扫地车", "businesszone"},
        {3, 1, "瓶子食物分类", "businesszoneend"},
        {3, 2, "塑料瓶回收", "businesszoneendrecycle"},
        {4, 0, "锤车", "buildingruins"},
        {4, 1, "废铁石头分类", "buildingruinsend"},
        {4, 2, "废铁回收", "buildingruinsendrecycle"},
    };
    for (const Case& c : cases) {
        const auto& cell =
            RecycleSceneLoader::kCells[static_cast<size_t>(c.column)][static_cast<size_t>(c.row)];
        EXPECT_EQ(cell.caption, c.caption);
        EXPECT_EQ(cell.scene, c.scene);
        // Taken anew for each cell, so a request traced for an earlier cell can't satisfy this
        // one.
        const size_t m = w->mark();
        RecycleSceneLoader::Press(c.column, c.row);
        EXPECT_TRUE(w->h().trace().contains("scene_load_request", {{"scene", c.scene}}, m)) << c.scene;
        // Each load has to finish and settle before the next press, or two loads would overlap.
        // Press is static, so no loader object is needed in the scene that was just loaded.
        ASSERT_TRUE(w->h().runUntilScene(c.scene, 10)) << c.scene;
        ASSERT_TRUE(w->settle());
    }
}

#ifdef DD_HAVE_IMGUI_BACKENDS
// The panels' buttons through the overlay's immediate-mode frames (run by hand: headless runs
// draw nothing).
TEST(DevTools, GridAndConsoleButtonsThroughTheOverlay) {
    auto w = devWorld(Dev::Option);
    writeJumpScenes(*w);
    ASSERT_TRUE(fxtest::loadEffectScene(*w, "devtools"));
    w->h().frames(1);
    DebugOverlay* overlay = DebugOverlay::current();
    ASSERT_NE(overlay, nullptr);
    // Presses and releases in separate frames, because an ImGui button reacts to the release after
    // it has seen the press. The overlay frame after that draws the panel in its changed state.
    auto click = [&](Vec2 at) {
        w->h().down(at);
        w->h().frames(1);
        overlay->runFrame(nullptr);
        w->h().up();
        w->h().frames(1);
        overlay->runFrame(nullptr);
        overlay->runFrame(nullptr);
    };
    auto* console = fxtest::only<MyDebug>();
    // One frame before the first click: ImGui tests the pointer against the windows laid out in
    // the frame before.
    ASSERT_TRUE(overlay->runFrame(nullptr));
    click({1289, 45});  // the Show button in the lower right corner
    EXPECT_TRUE(console->showPanel);
    EXPECT_EQ(console->toggleLabel, "Hide");
    click({1289, 45});
    EXPECT_FALSE(console->showPanel);
    EXPECT_EQ(console->toggleLabel, "Show");

    // Opened directly instead of by twenty presses, which another test covers.
    RecycleSceneLoader::showMenu = true;
    const size_t m = w->mark();
    const Rect cell = RecycleSceneLoader::CellRect(1, 0, 1334, 750);  // "叉车"
    // The cell's centre, about (395, 720). Pointer positions and Rect both count y upwards, so no
    // flip is needed.
    click({cell.x + cell.w / 2, cell.y + cell.h / 2});
    EXPECT_TRUE(w->h().trace().contains("scene_load_request", {{"scene", "cardump"}}, m));
    EXPECT_TRUE(w->h().runUntilScene("cardump", 10));
    game::BuildOverrides::clear();
    DevTools::setDebugFlag(false);
}
#endif

// Names and messages are parallel lists: a recorded log line adds its text to the first and its
// stack trace to the second, both wrapped in the colour of its kind.
TEST(DevTools, ConsoleRecordsByKindInColourAndUnhooks) {
    auto w = devWorld(Dev::Option);
    ASSERT_TRUE(fxtest::loadEffectScene(*w, "devtools"));
    auto* console = fxtest::only<TestConsole>();
    ASSERT_FALSE(MyDebug::names().empty());
    // The console's own start entry carries no colour tag, unlike entries that come through
    // OnLogMessage.
    EXPECT_EQ(MyDebug::names().back(), "调试测试程序");
    EXPECT_EQ(MyDebug::messages().back(),
              "已启动！isLog : True; isWarning : True; isError : True; isException : True");
    struct Case {
        LogLevel kind;
        bool on;
        const char* tag;  // nullptr: not recorded
    };
    // Errors and exceptions share one colour. Assert has no switch of its own and is dropped even
    // with all four switches on.
    const Case cases[] = {
        {LogLevel::Error, true, "<color=#A90404FF>"},
        {LogLevel::Warning, true, "<color=#0002FFFF>"},
        {LogLevel::Info, true, "<color=#000000FF>"},
        {LogLevel::Exception, true, "<color=#A90404FF>"},
        {LogLevel::Assert, true, nullptr},
        {LogLevel::Error, false, nullptr},
        {LogLevel::Warning, false, nullptr},
        {LogLevel::Info, false, nullptr},
        {LogLevel::Exception, false, nullptr},
    };
    for (const Case& c : cases) {
        // The four switches move together, so a case shows whether its kind is recorded at all,
        // not which switch governs it.
        console->isError = console->isWarning = console->isLog = console->isException = c.on;
        const size_t before = MyDebug::names().size();
        console->OnLogMessage("message", "at frame 3", c.kind);
        // Comparing sizes works only while the list is below its capacity; once full, it drops an
        // old entry for each new one and the size stands still.
        EXPECT_EQ(MyDebug::names().size(), before + (c.tag ? 1 : 0)) << logLevelName(c.kind) << c.on;
        if (!c.tag) continue;
        EXPECT_EQ(MyDebug::names().back(), std::string(c.tag) + "message</color>");
        EXPECT_EQ(MyDebug::messages().back(), std::string(c.tag) + "at frame 3</color>");
        EXPECT_EQ(console->output, MyDebug::names().back());
    }
    // Through the engine log, bounded to the last 1000 entries.
    console->isLog = true;
    for (int i = 0; i < 1500; ++i) Log::info("line " + std::to_string(i));
    EXPECT_EQ(MyDebug::names().size(), MyDebug::kCapacity);
    EXPECT_EQ(MyDebug::names().back(), "<color=#000000FF>line 1499</color>");
    EXPECT_EQ(MyDebug::names().front(), "<color=#000000FF>line 500</color>");
    // Destroyed: unhooked, and the list lives on.
    const size_t hooks = Log::messageEvent().count();
    // The hook goes when the object is really destroyed, so a frame is run before counting.
    // Exactly one subscriber fewer means that others stay attached.
    Destroy(&console->gameObject());
    w->h().frames(1);
    EXPECT_EQ(Log::messageEvent().count(), hooks - 1);
    Log::info("after");
    // "after" is not recorded, while the static list can still be read without its console.
    EXPECT_EQ(MyDebug::names().back(), "<color=#000000FF>line 1499</color>");
    game::BuildOverrides::clear();
    DevTools::setDebugFlag(false);
}

TEST(DevTools, TitleSelecterGridSkipsMissingKeys) {
    auto w = devWorld(Dev::Option);
    ASSERT_TRUE(fxtest::loadEffectScene(*w, "devtools"));
    w->h().frames(1);
    auto* sel = fxtest::only<game::TitleSceneSelecter>();
    struct Case {
        const char* what;
        int rows;
        std::vector<std::string> r1, r2, r3;
        std::vector<std::string> buttons;
    };
    // A row that is shorter than the longest one, or empty, leaves gaps instead of buttons: "x"
    // stands alone in the third column. A rowNumber of 5 is harmless, as only three lists of keys
    // exist.
    const Case cases[] = {
        {"three full rows of two", 3, {"a", "b"}, {"c", "d"}, {"e", "f"}, {"a", "b", "c", "d", "e", "f"}},
        {"short second and third rows", 3, {"a", "b", "x"}, {"c"}, {}, {"a", "b", "x", "c"}},
        {"rows past the third draw nothing", 5, {"a"}, {"b"}, {"c"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        sel->rowNumber = c.rows;
        sel->row1Scenes = c.r1;
        sel->row2Scenes = c.r2;
        sel->row3Scenes = c.r3;
        // Start is called by hand because the lists are changed after the scene has loaded.
        sel->Start();
        std::vector<std::string> keys;
        for (const auto& b : sel->Buttons()) keys.push_back(b.scene);
        // The order counts too: buttons come row by row, left to right.
        EXPECT_EQ(keys, c.buttons) << c.what;
    }
    // Centres at (columnStep (j + 1), rowStep (i + 1)) from the top left.
    sel->rowNumber = 3;
    sel->row1Scenes = {"a", "b"};
    sel->row2Scenes = {"c", "d"};
    sel->row3Scenes = {"e", "f"};
    sel->Start();
    const auto buttons = sel->Buttons();
    ASSERT_EQ(buttons.size(), 6u);
    // Two columns split the width by three and three rows split the height by four, giving steps
    // of 444.67 and 187.5. The last button (i 2, j 1) is centred at 889.33 from the left and 562.5
    // from the top; its y is turned round because Rect counts from the bottom.
    const Rect f = buttons[5].rect;  // row 2, column 1
    EXPECT_FLOAT_EQ(f.x + f.w / 2, 1334.f / 3 * 2);
    EXPECT_FLOAT_EQ(750 - (f.y + f.h / 2), 750.f / 4 * 3);
    writeJumpScenes(*w);
    // Only the request is looked for; the load isn't run to its end.
    const size_t m = w->mark();
    game::TitleSceneSelecter::Press("cardumpend");
    EXPECT_TRUE(w->h().trace().contains("scene_load_request", {{"scene", "cardumpend"}}, m));
    game::BuildOverrides::clear();
    DevTools::setDebugFlag(false);
}

TEST(DevTools, FrameCounterReadsAfterAFifthOfASecond) {
    auto w = devWorld(Dev::Option);
    ASSERT_TRUE(fxtest::loadEffectScene(*w, "devtools"));
    auto* fps = fxtest::only<game::ShowFPS>();
    w->h().frames(1);
    const double started = fps->lastIntervalTime;
    // 11 frames of 1/60 s are 0.183 s, still short of the 0.2 s interval, so the counter must show
    // its initial zero. Two more frames make 0.217 s and bring the first reading.
    w->h().frames(11);  // about 0.18 s of real time
    EXPECT_FLOAT_EQ(fps->fps, 0);
    EXPECT_EQ(fps->Text(), "FPS : 0.00");
    w->h().frames(2);
    EXPECT_GT(fps->lastIntervalTime, started) << "the first reading, just past 0.2 s";
    EXPECT_GT(fps->fps, 0);
    // 26 frames are 0.433 s, enough for two whole intervals. The value is checked closely only
    // now; the first reading just had to be positive.
    w->h().frames(26);  // two more readings
    EXPECT_NEAR(fps->fps, 60, 1) << "headless frames are 1/60 s";
    // rfind with position 0 matches at the start only, so this tests the prefix.
    EXPECT_EQ(fps->Text().rfind("FPS : ", 0), 0u);
    game::BuildOverrides::clear();
    DevTools::setDebugFlag(false);
}

TEST(DevTools, TorqueTestDrivesTowardsThePressedSideAndBrakes) {
    auto w = devWorld(Dev::Option);
    ASSERT_TRUE(fxtest::loadEffectScene(*w, "devtools"));
    w->h().frames(1);
    auto* test = fxtest::only<game::TorqueTest>();
    ASSERT_EQ(test->wheelRadius, (std::vector<float>{0.3f, 0.3f}));
    auto* body = Find("TestCar")->getComponent<Rigidbody2D>();
    // The screen is 1334 wide, so the middle lies at 667: x 1200 is in the right half and x 100,
    // used below, in the left.
    w->h().down({1200, 300});  // right half
    w->h().step(1.5);
    EXPECT_GT(body->velocity().x, 0.5f);
    EXPECT_EQ(test->motionSign, 1);
    // Pressing the left half while rolling right locks the wheels until the car almost stops.
    w->h().up();
    // A frame between release and the new press lets the game see them as two separate touches.
    w->h().frames(1);
    w->h().down({100, 300});
    w->h().step(0.1);
    EXPECT_TRUE(test->CarBrake);
    auto* wheel = Find("WheelBack")->getComponent<Rigidbody2D>();
    EXPECT_TRUE(wheel->freezeRotation());
    // The left press is still held, so the wait ends as soon as the brake lets go. That has to
    // happen below 1 km/h, and the wheel must be free to turn again.
    ASSERT_TRUE(w->h().runUntil([&] { return !test->CarBrake; }, 5));
    EXPECT_LT(test->speedKmh, 1);
    EXPECT_FALSE(wheel->freezeRotation());
    w->h().up();
    game::BuildOverrides::clear();
    DevTools::setDebugFlag(false);
}

}  // namespace
