// Speed and memory figures of the game, printed as one table (docs/PERFORMANCE.md keeps the
// latest): the frame cost of each level's drive beside the time Box2D's step took in those frames,
// headless play speed over the main road, the load time of every scene in both builds, start-up
// time to the title's first frame, and peak memory. Run by scripts/bench.sh, never by CI's tests.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/autoplay/pilot.h"
#include "engine/core/random.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runner/session.h"
#include "engine/data/paths.h"
#include "engine/platform/bundle.h"
#include "engine/platform/bundles.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Row {
    std::string what, value, budget;
    bool ok;
};
std::vector<Row> rows;

void add(std::string what, std::string value, std::string budget, bool ok) {
    rows.push_back({std::move(what), std::move(value), std::move(budget), ok});
}

std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

std::unique_ptr<engine::Session> newSession(std::vector<engine::Installer> extra = {}) {
    engine::Random::seed(1);
    engine::SessionConfig cfg;
    cfg.headless = true;
    cfg.watchdogSeconds = 0;
    cfg.installers = engine::defaultInstallers();
    for (auto& i : extra) cfg.installers.push_back(i);
    return std::make_unique<engine::Session>(std::move(cfg));
}

// A level's drive: a finger held right of its vehicle. The frame's cost is set beside the time
// Box2D's step took inside those same frames, on the same world.
void benchDrive(const std::string& level) {
    auto s = newSession();
    const std::string scene = s->runtime().scenes().exists(level) ? level : "test_drive";
    if (!s->runtime().scenes().switchTo(scene)) {
        add("drive frame (" + scene + ")", "load failed", "< 1 ms", false);
        return;
    }
    for (int i = 0; i < 120; ++i) s->frame();  // settle, fade in
    engine::InputSystem* in = s->input();
    const engine::Vec2 right{engine::Screen::width() * 0.85f, engine::Screen::height() * 0.5f};
    in->inject(engine::InputEvent::touchDown(0, engine::InputSystem::screenToWindow(right)));
    auto* physics = s->runtime().subsystem<engine::PhysicsSystem>();
    const double solver0 = physics->solverSeconds();
    const int frames = 1200;
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) s->frame();
    const double frameMs = msSince(t0) / frames;
    const double stepMsPerFrame = (physics->solverSeconds() - solver0) * 1000.0 / frames;
    const double ratio = stepMsPerFrame > 0 ? frameMs / stepMsPerFrame : 0;
    add("drive frame, logic + physics (" + scene + ")", fmt("%.3f ms", frameMs), "< 1 ms", frameMs < 1.0);
    add("Box2D step inside those frames", fmt("%.3f ms", stepMsPerFrame), "", true);
    add("drive frame / Box2D step", fmt("%.2f x", ratio), "<= 2 x", ratio <= 2.0);
}

// The main road played by the automated players, game seconds per wall second.
void benchPlaySpeed() {
    engine::autoplay::PilotGoal goal;
    goal.scene = "title";
    goal.afterScene = "cardump";
    goal.exitWhenDone = false;
    goal.printProgress = false;
    goal.options["level"] = "cardump";
    auto s = newSession({engine::autoplay::pilotInstaller(goal)});
    if (!s->runtime().scenes().exists("cardump") || !s->runtime().scenes().switchTo("splash")) {
        add("headless play speed, main road", "no main road yet", ">= 200 x", false);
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
        add("headless play speed, main road", "failed: " + pilot->failure(), ">= 200 x", false);
        return;
    }
    add("headless play speed, main road", fmt("%.0f x", game / wall) + fmt(" (%.0f s played)", game), ">= 200 x",
        game / wall >= 200);
}

// Every scene file, as the game builds it: from the assets folder (Resource build) or read from
// its own bundle in the streaming folder, opened afresh for each load (Bundle build).
void benchLoads(bool fromBundle) {
    const char* label = fromBundle ? "Bundle" : "Resource";
    auto s = newSession();
    engine::Bundles bundles;
    if (fromBundle)
        s->runtime().scenes().addSource([&](const std::string& name, std::string& file) -> std::optional<engine::Json> {
            auto bundle = bundles.open(name);
            if (!bundle) return std::nullopt;
            const std::string entry = bundle->resolve(name, ".json");
            auto bytes = entry.empty() ? std::nullopt : bundle->read(entry);
            if (!bytes) return std::nullopt;
            file = "bundle " + name;
            return engine::Json::parse(bytes->begin(), bytes->end(), nullptr, false);
        }, [&](const std::string& name) {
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
        add("load " + scene + " (" + label + ")", ok ? fmt("%.1f ms", ms) : "failed", "< 50 ms", ok && ms < 50);
    }
}

void benchStartup(const char* exe) {
    const std::string cmd = std::string(exe) + " --headless --scene title --frames 1 >/dev/null 2>&1";
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = Clock::now();
        if (std::system(cmd.c_str()) != 0) {
            add("start-up to the title's first frame", "run failed", "< 1 s", false);
            return;
        }
        best = std::min(best, msSince(t0));
    }
    add("start-up to the title's first frame", fmt("%.0f ms", best), "< 1000 ms", best < 1000);
}

// Drawn frames on the software renderer at the game's screen size, per scene (the drive while
// the forklift moves): the median of 60 frames, and the first frame after the switch.
void benchDrawing() {
    engine::Random::seed(1);
    engine::SessionConfig cfg;
    cfg.headless = true;
    cfg.offscreen = true;
    cfg.watchdogSeconds = 0;
    cfg.installers = engine::defaultInstallers();
    auto s = std::make_unique<engine::Session>(std::move(cfg));
    auto* rs = s->runtime().subsystem<engine::RenderSystem>();
    for (const char* scene : {"splash", "logo", "title", "choose", "cardump", "cardumpend", "cardumpendrecycle"}) {
        s->frame();
        const auto t0 = Clock::now();
        if (!s->runtime().scenes().switchTo(scene)) continue;
        s->frame();
        rs->renderFrame();
        const double first = msSince(t0);
        for (int i = 0; i < 90; ++i) s->frame();
        if (std::string(scene) == "cardump") {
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
            fmt("%.2f ms", median) + fmt(" (first %.0f ms,", first) + fmt(" %.0f rasters)", rasters), "< 8 ms",
            median < 8);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* game = argc > 1 ? argv[1] : "./dinodrive";
    // Further arguments pick sections by name (for profiling one of them); none runs them all.
    std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
    auto wanted = [&](const char* section) {
        return only.empty() || std::find(only.begin(), only.end(), section) != only.end();
    };
    if (wanted("drive")) {
        benchDrive("cardump");
        benchDrive("businesszone");
        benchDrive("buildingruins");
        benchDrive("village");
        benchDrive("snowfield");
    }
    if (wanted("play")) benchPlaySpeed();
    if (wanted("loads")) {
        benchLoads(false);
        benchLoads(true);
    }
    if (wanted("drawing")) benchDrawing();
    if (wanted("startup")) benchStartup(game);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const double peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
    add("peak memory (this process)", fmt("%.0f MB", peakMb), "< 150 MB", peakMb < 150);

    size_t w = 0;
    for (const Row& r : rows) w = std::max(w, r.what.size());
    std::printf("| %-*s | %-28s | %-10s | %s |\n", static_cast<int>(w), "measure", "value", "budget", "met");
    std::printf("|%s|------------------------------|------------|-----|\n", std::string(w + 2, '-').c_str());
    for (const Row& r : rows)
        std::printf("| %-*s | %-28s | %-10s | %s |\n", static_cast<int>(w), r.what.c_str(), r.value.c_str(),
                    r.budget.c_str(), r.budget.empty() ? "" : (r.ok ? "yes" : "NO"));
    return 0;
}
