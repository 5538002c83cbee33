/*
 * Runs the whole program through runMain and judges it from outside: by exit status, standard
 * error, the trace file and the screenshot. Most checks follow one path, in which a temporary
 * project is written, a run plays a scene for a fixed number of frames, and the trace is read back
 * and filtered by log text. Hooks let a test start scenes or add subsystems and options itself.
 * Frames last 1/60 s in headless runs, so times and frame counts can be predicted.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/data/paths.h"
#include "engine/data/scene_loader.h"
#include "engine/runner/watchdog.h"
#include "runner_fixture.h"

using namespace engine;
using namespace runnertest;
using Json = nlohmann::json;

namespace {

// Every line a JSON object with a numeric "t" that never goes back and a string "event".
std::vector<Json> readTrace(const std::string& path) {
    std::vector<Json> out;
    double lastT = 0;
    int n = 0;
    for (const std::string& line : readLines(path)) {
        ++n;
        // With exceptions turned off, bad JSON comes back as a discarded value, so one broken line
        // is reported and the rest are still read.
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "trace line " << n << " is not JSON: " << line;
        if (j.is_discarded()) continue;
        EXPECT_TRUE(j.is_object() && j.contains("t") && j["t"].is_number()) << "line " << n << ": " << line;
        EXPECT_TRUE(j.contains("event") && j["event"].is_string()) << "line " << n << ": " << line;
        // EXPECT does not stop the function, so the shape is tested again before "t" is used.
        if (!j.is_object() || !j.contains("t") || !j["t"].is_number()) continue;
        // Equal times pass, since several events can share a frame. The start value of 0 also
        // rules out a negative first time.
        EXPECT_GE(j["t"].get<double>(), lastT) << "line " << n;
        lastT = j["t"].get<double>();
        out.push_back(j);
    }
    return out;
}

// The default empty prefix matches every text, so a call without one returns all log lines in
// trace order.
std::vector<std::string> logTexts(const std::vector<Json>& trace, std::string_view prefix = {}) {
    std::vector<std::string> out;
    for (const Json& e : trace)
        if (e["event"] == "log" && e.value("text", "").starts_with(prefix))
            out.push_back(e.value("text", ""));
    return out;
}

double timeOfLog(const std::vector<Json>& trace, const std::string& text) {
    for (const Json& e : trace)
        if (e["event"] == "log" && e.value("text", "") == text) return e["t"].get<double>();
    // No trace time can be negative, so -1 makes a later comparison with an expected time fail
    // when the text was never logged.
    return -1;
}

struct Pixel {
    // A size of zero tells the caller that the image could not be loaded or converted.
    int w = 0, h = 0;
    uint8_t r = 0, g = 0, b = 0;
};
// Size of a PNG and its centre pixel.
Pixel readPng(const std::string& path) {
    Pixel px;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return px;
    // Conversion fixes the byte order in memory to R, G, B, A whatever the PNG holds, which is
    // what the indexing below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return px;
    px.w = s->w;
    px.h = s->h;
    // Rows are `pitch` bytes apart, which can be more than four times the width. For 640x360 this
    // picks row 180, then byte 1280 within it.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + (s->h / 2) * s->pitch;
    const uint8_t* p = row + (s->w / 2) * 4;
    px.r = p[0];
    px.g = p[1];
    px.b = p[2];
    // The pixel pointer reaches into this surface, so the colours are copied out before it is
    // freed.
    SDL_FreeSurface(s);
    return px;
}

// Sets an environment variable for the scope, then puts the old value back.
struct ScopedEnv {
    std::string name;
    // Empty when the variable was not set at all, which is different from set to an empty string:
    // the destructor then unsets it.
    std::optional<std::string> old;
    ScopedEnv(const char* n, const char* value) : name(n) {
        // The value is copied, because the pointer from getenv may no longer hold after setenv.
        if (const char* v = std::getenv(n)) old = v;
        setenv(n, value, 1);
    }
    ~ScopedEnv() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

void checkHeadlessRun(const std::string& scene, const std::string& trace, const std::string& shot) {
    // A fatal check here returns from this helper only, and the calling test carries on with its
    // own checks.
    ASSERT_EQ(runWith({"--headless", "--scene", scene, "--seconds", "1", "--trace", trace, "--screenshot",
                       shot, "--size", "640x360"}),
              0);
    std::vector<Json> events = readTrace(trace);
    ASSERT_FALSE(events.empty());
    bool loaded = false;
    // One matching scene_loaded event anywhere in the trace is enough, and other events leave the
    // flag as it is.
    for (const Json& e : events) loaded |= e["event"] == "scene_loaded" && e.value("scene", "") == scene;
    EXPECT_TRUE(loaded) << "no scene_loaded for " << scene;
    Pixel png = readPng(shot);
    EXPECT_EQ(png.w, 640);
    EXPECT_EQ(png.h, 360);
}

}  // namespace

TEST(RunnerEndToEnd, HeadlessRunWritesTraceAndScreenshotOfTheScene) {
    TempAssets assets;
    checkHeadlessRun("probe", assets.path("t.jsonl"), assets.path("s.png"));
    std::vector<Json> events = readTrace(assets.path("t.jsonl"));
    // --seconds 1 is 60 frames of 1/60 s, and the run ends with the application quit.
    EXPECT_EQ(logTexts(events, "quit"), std::vector<std::string>{"quit after frame 60"});
    Pixel png = readPng(assets.path("s.png"));
    EXPECT_EQ(png.r, 255);  // the camera's orange background fills the frame
    // Half intensity is 0.5 * 255 = 127.5, so either rounding is accepted.
    EXPECT_NEAR(png.g, 128, 1);
    EXPECT_EQ(png.b, 0);
}

TEST(RunnerEndToEnd, RenderTestSceneOfTheGameAssets) {
    // This looks at the assets path in force before the temporary folder below replaces it.
    if (!Paths::fileExists(Paths::assets() + "/scenes/test_render.json"))
        GTEST_SKIP() << "no test_render scene yet";
    TempAssets scratch;  // only for the output files; the scene comes from the game's assets
    const std::string gameAssets = std::string(DD_SOURCE_DIR) + "/assets";
    // Constructing `scratch` pointed the path at the temporary folder, so it has to be turned to
    // the game's assets afterwards. The destructor of `scratch` restores the original path.
    Paths::setAssets(gameAssets);
    checkHeadlessRun("test_render", scratch.path("t.jsonl"), scratch.path("s.png"));
}

// Scripted input is played through the input queue: the game sees the same finger events as
// from SDL, with window pixels (top-left origin) flipped once to screen pixels.
TEST(RunnerEndToEnd, ScriptedInputReachesTheGame) {
    TempAssets assets;
    assets.writeFile("in.jsonl",
                     "{\"t\": 0.1, \"down\": [0, 0]}\n"
                     "{\"t\": 0.2, \"up\": 0}\n"
                     "{\"t\": 0.3, \"tap\": \"Button\"}\n"
                     "{\"t\": 0.5, \"down\": [100, 300]}\n"
                     "{\"t\": 0.5, \"down\": [200, 300], \"finger\": 1}\n"
                     "{\"t\": 0.6, \"move\": [120, 290], \"finger\": 1}\n"
                     "{\"t\": 0.7, \"up\": 1}\n"
                     "{\"t\": 0.7, \"up\": 0}\n"
                     "{\"t\": 0.8, \"key\": \"Escape\"}\n");
    // Sixty frames make one second, which leaves room after the last step at 0.8 s.
    ASSERT_EQ(runWith({"--headless", "--scene", "probe", "--frames", "60", "--size", "640x360", "--trace",
                       assets.path("t.jsonl"), "--input", assets.path("in.jsonl")}),
              0);
    std::vector<Json> events = readTrace(assets.path("t.jsonl"));
    // Window y is turned into screen y as 360 - y: 300 becomes 60 and 290 becomes 70. A release
    // carries no position of its own, so "up 1" repeats where finger 1 last moved to, while finger
    // 0 is still where it went down.
    std::vector<std::string> want = {
        "down 0 at 0,360",   "up 0 at 0,360",    // the top-left pixel is y = height
        "down 0 at 392,216", "up 0 at 392,216",  // the tap lands where the camera shows Button
        "down 0 at 100,60",  "down 1 at 200,60", "move 1 at 120,70",
        "up 1 at 120,70",    "up 0 at 100,60",   "back",
    };
    std::vector<std::string> got;
    // The probe also logs its quit line, which is left out here so that only input remains.
    for (const std::string& t : logTexts(events))
        if (t.starts_with("down") || t.starts_with("up") || t.starts_with("move") || t == "back")
            got.push_back(t);
    EXPECT_EQ(got, want);
    // Each step acts in the first frame at or after its time.
    EXPECT_NEAR(timeOfLog(events, "down 0 at 0,360"), 0.1, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(timeOfLog(events, "down 0 at 392,216"), 0.3, 1.0 / 60 + 1e-6);
    // A single tap step yields a press and a release one frame apart, so the game sees them in
    // separate frames.
    EXPECT_NEAR(timeOfLog(events, "up 0 at 392,216") - timeOfLog(events, "down 0 at 392,216"), 1.0 / 60,
                1e-5);
    EXPECT_NEAR(timeOfLog(events, "back"), 0.8, 1.0 / 60 + 1e-6);
}

// Script times count the frame clock, so a dialog that freezes game time can still be answered.
TEST(RunnerEndToEnd, ScriptStepsPlayAtTimeScaleZero) {
    TempAssets assets;
    assets.writeFile("in.jsonl", "{\"t\": 0.1, \"down\": [0, 0]}\n{\"t\": 0.2, \"up\": 0}\n");
    GameHooks frozen;
    frozen.start = [](Runtime& rt, const RunOptions&) {
        // No --scene is given in this run, so the hook loads the scene itself, then stops game
        // time before the script begins.
        ASSERT_TRUE(rt.scenes().switchTo("probe"));
        Time::setTimeScale(0);
    };
    // Thirty frames cover 0.5 s of frame time, past the last step at 0.2 s, although the game
    // clock stands still.
    ASSERT_EQ(runWith({"--headless", "--frames", "30", "--size", "640x360", "--trace", assets.path("t.jsonl"),
                       "--input", assets.path("in.jsonl")},
                      frozen),
              0);
    EXPECT_EQ(logTexts(readTrace(assets.path("t.jsonl")), "down"),
              std::vector<std::string>{"down 0 at 0,360"});
    EXPECT_EQ(logTexts(readTrace(assets.path("t.jsonl")), "up"), std::vector<std::string>{"up 0 at 0,360"});
}

TEST(RunnerEndToEnd, FailuresEndWithAClearStatus) {
    TempAssets assets;
    assets.writeFile("bad.jsonl", "{\"t\": 0, \"up\": 0}\n{\"t\": 0.1, \"tap\": 5}\n");
    assets.writeFile("nobody.jsonl", "{\"t\": 0, \"tap\": \"Nobody\"}\n");
    GameHooks failingBoot;
    // The hook asks for status 3, which must come out of runMain unchanged, with the reason on
    // standard error.
    failingBoot.start = [](Runtime&, const RunOptions&) { Run::requestExit(3, "boot failed: no App"); };
    struct Case {
        std::vector<std::string> args;
        GameHooks hooks;
        int status;
        std::string message;  // expected on standard error
    };
    // Bad options and bad script contents end with 2, while failures met when loading, playing or
    // writing end with 1. A tap on an absent object is valid script text, so it fails with 1 only
    // when the step is played.
    const std::vector<Case> cases = {
        {{"--bogus"}, {}, 2, "unknown option '--bogus'"},
        {{"--size", "big"}, {}, 2, "--size: expects WxH"},
        {{"--headless", "--scene", "missing", "--frames", "1"}, {}, 1, "scene 'missing' not found"},
        {{"--headless", "--scene", "probe", "--input", assets.path("bad.jsonl")},
         {},
         2,
         "bad.jsonl:2: \"tap\" must be"},
        {{"--headless", "--scene", "probe", "--frames", "3", "--input", assets.path("nobody.jsonl")},
         {},
         1,
         "nobody.jsonl:1: cannot tap: no active object 'Nobody'"},
        {{"--headless", "--frames", "3"}, failingBoot, 3, "boot failed: no App"},
        {{"--headless", "--scene", "probe", "--trace", assets.path("no/such/dir/t.jsonl")},
         {},
         1,
         "cannot open the trace file"},
        // A full disk: every write fails once the file is open.
        {{"--headless", "--scene", "probe", "--frames", "3", "--trace", "/dev/full"},
         {},
         1,
         "cannot write the trace file /dev/full: No space left on device"},
        {{"--headless", "--scene", "probe", "--frames", "3", "--screenshot", "/dev/full"},
         {},
         1,
         "cannot write the screenshot /dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Captured afresh for each case, so a message from an earlier run cannot satisfy a later
        // check.
        testing::internal::CaptureStderr();
        int status = runWith(c.args, c.hooks);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // This second folder becomes the current one while the first stays alive. Each pass overwrites
    // its project.json, once with a zero time step and once with a layer name that is not a
    // string.
    TempAssets broken;
    for (const char* project : {R"({"fixedDeltaTime": 0})", R"({"layers": {"0": 5}})"}) {
        broken.writeFile("project.json", project);
        testing::internal::CaptureStderr();
        EXPECT_EQ(runWith({"--headless", "--scene", "probe", "--frames", "1"}), 1) << project;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot use the project data"), std::string::npos) << err;
    }
    testing::internal::CaptureStdout();
    // Asking for help is a success, and its text goes to standard output, unlike the errors above.
    EXPECT_EQ(runWith({"--help"}), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("--screenshot FILE"), std::string::npos) << out;
}

TEST(RunnerEndToEnd, GameHooksStartInstallAndAddOptions) {
    TempAssets assets;
    struct Counter : Subsystem {
        // Points at the test's own variable, which has to outlive the run because the subsystem
        // writes to it every frame.
        int* frames;
        explicit Counter(int* f) : frames(f) {}
        void input() override { ++*frames; }
    };
    int frames = 0;
    std::string level;
    GameHooks hooks;
    hooks.options.push_back({"autoplay", OptionSpec::Value::Optional, "LEVEL", "play by itself", nullptr});
    // Begins with the default installers so that the usual subsystems are present, then appends
    // the counter as one more.
    hooks.installers = defaultInstallers();
    hooks.installers.push_back([&](Runtime& rt) { rt.addSubsystem(std::make_unique<Counter>(&frames)); });
    hooks.start = [&](Runtime& rt, const RunOptions& o) {
        // The option is looked up by the name it was registered under, without the leading dashes.
        level = o.value("autoplay");
        ASSERT_TRUE(rt.scenes().switchTo("probe"));
    };
    EXPECT_EQ(runWith({"--headless", "--autoplay", "cardump", "--frames", "7"}, hooks), 0);
    EXPECT_EQ(level, "cardump");
    // input() is called once per frame, so the count equals --frames.
    EXPECT_EQ(frames, 7);
}

// Window mode on SDL's dummy video driver: closing the window is an application quit.
TEST(RunnerEndToEnd, WindowCloseQuitsTheApplication) {
    TempAssets assets;
    // Both variables must be set before the run starts SDL and sound. They let window mode work on
    // a machine without a display or an audio device.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy"), sound("ALSOFT_DRIVERS", "null");
    // No frame or time limit is given, so the close request from the scene is what ends this run.
    EXPECT_EQ(runWith({"--scene", "closer", "--size", "320x200", "--trace", assets.path("t.jsonl")}), 0);
    // The event is pushed during the first Update, and the run quits before a second frame is
    // counted.
    EXPECT_EQ(logTexts(readTrace(assets.path("t.jsonl")), "quit"),
              std::vector<std::string>{"quit after frame 1"});
}

TEST(RunnerWatchdogDeathTest, AFrameThatNeverEndsFailsTheRun) {
    TempAssets assets;  // made before the fork, so the parent removes it (the child ends in _Exit)
    // The fast style forks and runs the statement directly in the child, without starting the test
    // program again.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Hang never returns from its Update, so the five-frame limit is not reached and only the
    // watchdog can end the child. Both its exit status and its message on standard error are
    // checked.
    EXPECT_EXIT(runWith({"--headless", "--scene", "hang", "--frames", "5", "--watchdog", "0.3"}),
                testing::ExitedWithCode(Watchdog::kWatchdogStatus),
                "watchdog: frame 1 has not ended after 0.3 s");
}
