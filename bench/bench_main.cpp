// Speed and memory figures of the game, printed as one table (docs/PERFORMANCE.md keeps the
// latest): the frame cost of each level's drive while its vehicle moves beside a bare Box2D step of
// the same world, and the scrap yard at 1x, 4x and 16x its broken cars (drive_bench.cpp); headless
// play speed over the main road (in this process and as whole processes), the load time of every
// scene in both builds, drawn frames per scene on the software renderer, start-up time to the
// title's first drawn frame as whole processes, memory with drawing over two laps of every level, and
// the adverts' rules and pictures at their limits (ads_bench.cpp).
// Run by scripts/bench.sh, never by CI's tests; `dd_bench GAME SECTION...` runs only the sections
// named (drive, play, loads, drawing, startup, memory, ads).
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_session.h"
#include "bench/bench_table.h"
#include "bench/sections.h"
#include "engine/autoplay/pilot.h"
#include "engine/core/random.h"
#include "engine/data/paths.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/platform/bundle.h"
#include "engine/platform/bundles.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runner/session.h"
#include "game/autoplay/autoplay_run.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

using bench::add;
using bench::fmt;
using bench::newSession;

// The main road played by the automated players, game seconds per wall second.
void benchPlaySpeed() {
    auto s = newSession({engine::autoplay::pilotInstaller(game::autoplay::mainRoadGoal("cardump", true))});
    if (!s->runtime().scenes().exists("cardump") || !s->runtime().scenes().switchTo("splash")) {
        add("headless play speed, main road, in this process", "no main road yet", "", false);
        return;
    }
    auto* pilot = engine::autoplay::Pilot::current();
    const auto t0 = Clock::now();
    int frames = 0;
    while (!pilot->finished() && frames < 60 * 60 * 30) {
        s->frame();
        ++frames;
    }
    const double wall = msSince(t0) / 1000.0;
    const double game = frames / 60.0;
    if (pilot->failed()) {
        add("headless play speed, main road, in this process", "failed: " + pilot->failure(), "", false);
        return;
    }
    add("headless play speed, main road, in this process",
        fmt("%.0f x", game / wall) + fmt(" (%.0f s played)", game), "", true);
}

// Every scene file, as the game builds it: from the assets folder (Resource build) or read from
// its own bundle in the streaming folder, opened afresh for each load (Bundle build).
void benchLoads(bool fromBundle) {
    const char* label = fromBundle ? "Bundle" : "Resource";
    auto s = newSession();
    engine::Bundles bundles;
    if (fromBundle)
        s->runtime().scenes().addSource(
            [&](const std::string& name, std::string& file) -> std::optional<engine::Json> {
                auto bundle = bundles.open(name);
                if (!bundle) return std::nullopt;
                const std::string entry = bundle->resolve(name, ".json");
                auto bytes = entry.empty() ? std::nullopt : bundle->read(entry);
                if (!bytes) return std::nullopt;
                file = "bundle " + name;
                return engine::Json::parse(bytes->begin(), bytes->end(), nullptr, false);
            },
            [&](const std::string& name) {
                auto bundle = bundles.open(name);
                return bundle && !bundle->resolve(name, ".json").empty();
            });
    std::vector<std::string> scenes;
    for (const auto& e : std::filesystem::directory_iterator(engine::Paths::assets() + "/scenes"))
        if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    for (const std::string& scene : scenes) {
        if (fromBundle && scene == "Loading") continue;  // built in, never in a bundle
        s->frame();
        const auto t0 = Clock::now();
        const bool ok = s->runtime().scenes().switchTo(scene);
        const double ms = msSince(t0);
        add("load " + scene + " (" + label + ")", ok ? fmt("%.1f ms", ms) : "failed", "< 50 ms",
            ok && ms < 50);
    }
}

// Minimum, median and maximum of several samples, as "min / median / max".
struct Spread {
    double min, median, max;
};
Spread spreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}
std::string fmtSpread(const char* f, Spread s) {
    return fmt(f, s.min) + " / " + fmt(f, s.median) + " / " + fmt(f, s.max);
}

// Runs `cmd` as a whole process; its wall time in ms (negative when it failed) and what it printed.
double timedRun(const std::string& cmd, std::string* out = nullptr) {
    const auto t0 = Clock::now();
    FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    std::string text;
    while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    const int status = pclose(p);
    const double ms = msSince(t0);
    if (out) *out = std::move(text);
    return status == 0 ? ms : -1;
}

constexpr int kProcessRuns = 5;

// Start-up as a whole process: from exec to the title's first frame drawn in a window on the
// software renderer (SDL's display-less video driver), and exit.
void benchStartup(const char* exe) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ") +
                            exe + " --scene title --frames 1";
    const char* row = "start-up to the title's first drawn frame, process (min / median / max)";
    std::vector<double> ms;
    for (int i = 0; i < kProcessRuns + 1; ++i) {  // the first warms the file cache
        const double t = timedRun(cmd);
        if (t < 0) {
            add(row, "run failed", "< 150 ms", false);
            return;
        }
        if (i > 0) ms.push_back(t);
    }
    const Spread sp = spreadOf(ms);
    add(row, fmtSpread("%.0f", sp) + " ms", "< 150 ms", sp.median < 150);
}

// The main road played by itself as a whole process (start, every scene, exit): game seconds per
// wall second.
void benchPlayProcess(const char* exe) {
    const std::string cmd = std::string(exe) + " --headless --autoplay cardump";
    std::vector<double> speeds;
    double played = 0;
    for (int i = 0; i < kProcessRuns; ++i) {
        std::string out;
        const double ms = timedRun(cmd, &out);
        const size_t at = out.rfind("autoplay: done at ");
        if (ms <= 0 || at == std::string::npos) {
            add("headless play speed, main road, process", "run failed", ">= 500 x", false);
            return;
        }
        played = std::atof(out.c_str() + at + 18);
        speeds.push_back(played / (ms / 1000.0));
    }
    const Spread sp = spreadOf(speeds);
    add("headless play speed, main road, process (min / median / max)",
        fmtSpread("%.0f", sp) + fmt(" x (%.0f s played)", played), ">= 500 x", sp.median >= 500);
}

// A switch to a scene with its first drawn frame, and the art made ahead of it.
struct FirstFrame {
    double ms = 0;       // the switch and the first frame drawn after it
    double aheadMs = 0;  // from reading the scene to the last raster made ahead taken up
    int aheadFrames = 0, prepared = 0;
};

// One frame drawn; while rasters are made ahead it lasts a 60th of a second, as in the game's window
// (the worker has the time the game gives it, not only the time a headless frame takes).
void drawnFrame(engine::Session& s, engine::RenderSystem& rs) {
    const auto t0 = Clock::now();
    s.frame();
    rs.renderFrame();
    if (rs.preparing()) std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
}

// As the game does while "Loading" shows: the scene is read and its art made ahead, on a worker
// thread, with frames of the scene before drawn meanwhile; then the switch.
std::optional<FirstFrame> switchAfterMakingAhead(engine::Session& s, engine::RenderSystem& rs,
                                                 const std::string& scene) {
    FirstFrame f;
    const auto ahead = Clock::now();
    s.runtime().scenes().prepare(scene);
    for (; rs.preparing() && f.aheadFrames < 600; ++f.aheadFrames) drawnFrame(s, rs);
    f.aheadMs = msSince(ahead);
    f.prepared = rs.preparedRasters();
    const auto t0 = Clock::now();
    if (!s.runtime().scenes().switchTo(scene)) return std::nullopt;
    s.frame();
    rs.renderFrame();
    f.ms = msSince(t0);
    return f;
}

// The switch the scene before makes by itself (the splash to the logo, the logo to the title),
// with its delay and fade: the frame in which the scene changes, drawn, and the art its load made
// ahead meanwhile. Nothing when it does not come within `seconds` of game time.
std::optional<FirstFrame> switchMadeByTheSceneBefore(engine::Session& s, engine::RenderSystem& rs,
                                                     const std::string& scene, double seconds) {
    FirstFrame f;
    std::optional<Clock::time_point> ahead;
    for (int i = 0; i < seconds * 60; ++i) {
        const auto t0 = Clock::now();
        s.frame();
        if (s.runtime().scenes().activeSceneName() == scene) {
            rs.renderFrame();
            f.ms = msSince(t0);
            f.prepared = rs.preparedRasters();
            return f;
        }
        rs.renderFrame();
        if (rs.preparing()) {
            if (!ahead) ahead = t0;
            ++f.aheadFrames;
            f.aheadMs = msSince(*ahead);
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        }
    }
    return std::nullopt;
}

// Drawn frames on the software renderer at the game's screen size, per scene (each drive while a
// finger is held right of its vehicle): the median of 60 frames, the switch with the first frame
// after it, how many rasters were made while measuring, and the art made ahead of the switch. The
// logo and the title are reached as the game reaches them, by the switch of the scene before.

void benchDrawing() {
    engine::Random::seed(1);
    engine::SessionConfig cfg;
    cfg.headless = true;
    cfg.offscreen = true;
    cfg.watchdogSeconds = 0;
    cfg.installers = engine::defaultInstallers();
    auto s = std::make_unique<engine::Session>(std::move(cfg));
    auto* rs = s->runtime().subsystem<engine::RenderSystem>();
    const std::vector<std::string> drives = {"cardump", "businesszone", "buildingruins", "village",
                                             "snowfield"};
    for (const char* scene :
         {"splash", "logo", "title", "choose", "cardump", "cardumpend", "cardumpendrecycle", "businesszone",
          "businesszoneend", "buildingruins", "buildingruinsend", "buildingruinsendrecycle", "village",
          "villageend", "villageendrecycle", "snowfield", "snowfieldend", "snowfieldendrecycle"}) {
        if (!s->runtime().scenes().exists(scene)) continue;
        const std::string before = s->runtime().scenes().activeSceneName();
        const bool bySceneBefore = (before == "splash" && std::string(scene) == "logo") ||
                                   (before == "logo" && std::string(scene) == "title");
        std::optional<FirstFrame> first = bySceneBefore ? switchMadeByTheSceneBefore(*s, *rs, scene, 20)
                                                        : switchAfterMakingAhead(*s, *rs, scene);
        if (!first) {
            add(std::string("switch and first drawn frame ") + scene, "did not switch", "< 20 ms", false);
            continue;
        }
        for (int i = 0; i < 90; ++i) s->frame();
        if (std::find(drives.begin(), drives.end(), scene) != drives.end()) {
            const engine::Vec2 right{engine::Screen::width() * 0.85f, engine::Screen::height() * 0.5f};
            s->input()->inject(engine::InputEvent::touchDown(0, engine::InputSystem::screenToWindow(right)));
        }
        std::vector<double> ms;
        const uint64_t rasters0 = engine::Texture::rastersMade();
        for (int i = 0; i < 60; ++i) {
            s->frame();
            const auto t1 = Clock::now();
            rs->renderFrame();
            ms.push_back(msSince(t1));
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        const double rasters = static_cast<double>(engine::Texture::rastersMade() - rasters0);
        add(std::string("drawn frame ") + scene,
            fmt("%.2f ms", median) + fmt(" (%.0f rasters made)", rasters), "< 8 ms", median < 8);
        add(std::string("switch and first drawn frame ") + scene, fmt("%.0f ms", first->ms), "< 20 ms",
            first->ms < 20);
        add(std::string("art made ahead for ") + scene,
            fmt("%.0f ms", first->aheadMs) + fmt(" (%.0f rasters,", first->prepared) +
                fmt(" %.0f frames)", first->aheadFrames),
            "", true);
    }
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), 0 when it cannot be read.
long statusKb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}

// Resident memory the game holds: the allocator hands its free pages back first, so that what is
// counted is what is kept, not how the free blocks of an earlier scene happen to lie.
long heldKb() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return statusKb("VmRSS");
}

// The process's resident peak before it was last started again (see restartPeak).
long g_earlierPeakKb = 0;

// Starts the process's resident peak (VmHWM, and so ru_maxrss) again from what is resident now.
void restartPeak() {
    g_earlierPeakKb = std::max(g_earlierPeakKb, statusKb("VmHWM"));
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Every level's road played twice with drawing on the software renderer (a drawn frame in every
// fifteen), one level after the other in this process: the resident peak of each round (this
// section's own, not that of the sections before it), and memory held at the title after each lap.
void benchMemoryOverLaps() {
    const std::vector<const char*> levels = {"cardump", "businesszone", "buildingruins", "village",
                                             "snowfield"};
    std::vector<long> kb[2];
    long peakKb[2] = {0, 0};
    std::string perLap;
    for (int round = 0; round < 2; ++round) {
        restartPeak();
        for (const char* level : levels) {
            engine::Random::seed(1);
            engine::SessionConfig cfg;
            cfg.headless = true;
            cfg.offscreen = true;
            cfg.watchdogSeconds = 0;
            cfg.installers = engine::defaultInstallers();
            cfg.installers.push_back(
                engine::autoplay::pilotInstaller(game::autoplay::mainRoadGoal(level, true)));
            auto s = std::make_unique<engine::Session>(std::move(cfg));
            if (!s->runtime().scenes().exists(level) || !s->runtime().scenes().switchTo("splash")) {
                kb[round].push_back(0);
                continue;
            }
            auto* rs = s->runtime().subsystem<engine::RenderSystem>();
            auto* pilot = engine::autoplay::Pilot::current();
            for (int frames = 0; !pilot->finished() && frames < 60 * 60 * 30; ++frames) {
                s->frame();
                if (frames % 15 == 0) rs->renderFrame();
            }
            kb[round].push_back(heldKb());
            perLap += std::string(level) + fmt(" %.0f, ", static_cast<double>(kb[round].back()) / 1024);
        }
        peakKb[round] = statusKb("VmHWM");
    }
    const double peakMb = static_cast<double>(std::max(peakKb[0], peakKb[1])) / 1024.0;
    add("peak memory with drawing, two laps of every level", fmt("%.0f MB", peakMb), "< 100 MB",
        peakMb < 100);
    const double peakGrowth =
        peakKb[0] > 0 ? 100.0 * static_cast<double>(peakKb[1] - peakKb[0]) / peakKb[0] : 0;
    add("peak of the second round of laps over the first", fmt("%+.1f %%", peakGrowth), "<= 5 %",
        peakGrowth <= 5);
    double growth = 0;  // the largest of any level's second lap over its first
    for (size_t i = 0; i < levels.size(); ++i)
        if (kb[0][i] > 0)
            growth = std::max(growth, 100.0 * static_cast<double>(kb[1][i] - kb[0][i]) / kb[0][i]);
    add("held at the title, second lap over first (worst level)", fmt("%+.1f %%", growth), "<= 5 %",
        growth <= 5);
    std::fprintf(stderr, "MB held at the title after each lap: %s\n", perLap.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const char* game = argc > 1 ? argv[1] : "./dinodrive";
    // Further arguments pick sections by name (for profiling one of them); none runs them all.
    std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
    auto wanted = [&](const char* section) {
        return only.empty() || std::find(only.begin(), only.end(), section) != only.end();
    };
    if (wanted("drive")) bench::benchDrives();
    if (wanted("play")) {
        benchPlaySpeed();
        benchPlayProcess(game);
    }
    if (wanted("loads")) {
        benchLoads(false);
        benchLoads(true);
    }
    if (wanted("drawing")) benchDrawing();
    if (wanted("startup")) benchStartup(game);
    if (wanted("memory")) benchMemoryOverLaps();
    if (wanted("ads")) bench::benchAdverts();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const double peakMb = static_cast<double>(std::max(ru.ru_maxrss, g_earlierPeakKb)) / 1024.0;
    add("peak memory (this process)", fmt("%.0f MB", peakMb), "< 150 MB", peakMb < 150);

    bench::printTable();
    return 0;
}
