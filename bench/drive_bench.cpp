// The drives' frame cost measured while the vehicle moves, side by side with a bare Box2D world
// rebuilt from the game's live bodies at the start of every span and stepped alone for as many
// steps; and the scrap yard with copies of its broken car dropped over the yard (1x, 4x, 16x the
// cars), for the engine's own cost per added body.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/bare_world.h"
#include "bench/bench_session.h"
#include "bench/bench_table.h"
#include "bench/sections.h"
#include "engine/core/time.h"
#include "engine/data/scene_file.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/levels/cardump/scene1_manager.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

constexpr int kSettleFrames = 120;  // the fade-in and the dropped cars landing
constexpr int kSpanFrames = 30;     // frames (and bare steps) per side-by-side span
constexpr int kSpansWanted = 40;    // moving spans measured per figure
constexpr int kMaxRuns = 40;        // rounds at most
constexpr int kMaxRunFrames = 60 * 60;
constexpr float kMovingSpeed = 1.0f;  // camera travel, units per second, that counts as moving
constexpr int kWarmSteps = 2;         // bare steps before timing: the copy makes its contacts afresh

struct DriveFigures {
    double frameMs = 0, bareMs = 0;            // per frame, per bare step: medians over the moving spans
    int bodies = 0;                            // in the world, the shared static body and the anchor included
    std::vector<double> spanFrames, spanBare;  // ms per span
    std::string error, inexact;
    size_t spans() const { return spanFrames.size(); }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Copies of the yard's broken car, every body of them dynamic and kept awake, dropped in two layers
// over the far part of the yard, which the vehicle does not reach before its first stop.
std::vector<engine::Handle<engine::Rigidbody2D>> dropCars(int copies) {
    std::vector<engine::Handle<engine::Rigidbody2D>> bodies;
    auto* mgr = engine::FindObjectOfType<game::Scene1Manager>();
    engine::GameObject* car = mgr ? mgr->car1.get() : nullptr;
    if (!car) return bodies;
    for (int i = 0; i < copies; ++i) {
        const float x = 30.0f + 3.6f * static_cast<float>(i % 8);
        const float y = -2.0f + 2.2f * static_cast<float>(i / 8);
        engine::GameObject* copy = engine::Instantiate(*car, engine::Vec3{x, y, 0}, engine::Quat{});
        if (!copy) return {};
        for (engine::Rigidbody2D* rb : copy->getComponentsInChildren<engine::Rigidbody2D>(true)) {
            rb->bodyType = engine::RigidbodyType2D::Dynamic;
            bodies.emplace_back(rb);
        }
    }
    return bodies;
}

// One run of a drive from its start: a finger held right of the vehicle until it first stops at
// something it waits for. Adds the spans while it moves; false when it could not run at all.
bool runStretch(const std::string& scene, int extraCars, DriveFigures& out) {
    auto s = newSession();
    if (!s->runtime().scenes().switchTo(scene)) {
        out.error = "load failed";
        return false;
    }
    std::vector<engine::Handle<engine::Rigidbody2D>> dropped = dropCars(extraCars);
    if (extraCars > 0 && dropped.empty()) {
        out.error = "no broken car to copy";
        return false;
    }
    s->frame();  // the copies get their Box2D bodies
    for (const auto& h : dropped)
        if (h && h->box2dBody()) h->box2dBody()->SetSleepingAllowed(false);
    for (int i = 1; i < kSettleFrames; ++i) s->frame();
    const engine::Vec2 right{engine::Screen::width() * 0.85f, engine::Screen::height() * 0.5f};
    s->input()->inject(engine::InputEvent::touchDown(0, engine::InputSystem::screenToWindow(right)));
    auto* physics = s->runtime().subsystem<engine::PhysicsSystem>();
    const float dt = engine::Time::fixedDeltaTime();
    const bool probe = std::getenv("DD_BENCH_PROBE") != nullptr;
    bool moved = false;
    for (int frames = 0; frames < kMaxRunFrames && out.spans() < kSpansWanted; frames += kSpanFrames) {
        engine::Camera* cam = engine::Camera::main();
        const float x0 = cam ? cam->transform().position().x : 0;
        const BareWorld bare = rebuildBare(*physics);
        for (int i = 0; i < kWarmSteps; ++i) bare.step(dt);
        const auto t0 = Clock::now();
        for (int i = 0; i < kSpanFrames; ++i) s->frame();
        const double spanFrames = msSince(t0);
        const auto t1 = Clock::now();
        for (int i = 0; i < kSpanFrames; ++i) bare.step(dt);
        const double spanBare = msSince(t1);
        cam = engine::Camera::main();
        const float travelled = std::fabs((cam ? cam->transform().position().x : 0) - x0);
        if (probe)
            std::fprintf(stderr, "%s +%d: frame %d x %.1f moved %.2f bodies %d frame %.3f bare %.3f\n",
                         scene.c_str(), extraCars, frames, x0, travelled, bare.bodies, spanFrames, spanBare);
        if (travelled < kMovingSpeed * kSpanFrames * dt) {
            if (moved) break;  // stopped: the stretch is over
            continue;
        }
        moved = true;
        out.spanFrames.push_back(spanFrames);
        out.spanBare.push_back(spanBare);
        out.bodies = bare.bodies;
        out.inexact = bare.inexact;
    }
    return true;
}

// The drives measured in rounds, one stretch of each per round, so that the load of a shared
// machine falls alike on every figure; each gets at least kSpansWanted moving spans.
struct Drive {
    std::string scene;
    int extraCars;
    DriveFigures d;
};

void measureDrives(std::vector<Drive>& drives) {
    for (int round = 0; round < kMaxRuns; ++round) {
        bool more = false;
        for (Drive& dr : drives) {
            if (!dr.d.error.empty() || dr.d.spans() >= kSpansWanted) continue;
            const size_t before = dr.d.spans();
            if (runStretch(dr.scene, dr.extraCars, dr.d) && dr.d.spans() == before)
                dr.d.error = "the vehicle never moved";
            more = more || dr.d.spans() < kSpansWanted;
        }
        if (!more) break;
    }
    for (Drive& dr : drives) {
        if (dr.d.spans() == 0) continue;
        dr.d.frameMs = median(dr.d.spanFrames) / kSpanFrames;
        dr.d.bareMs = median(dr.d.spanBare) / kSpanFrames;
    }
}

}  // namespace

void benchDrives() {
    {
        DriveFigures warmUp;  // the process's first session pays for first-time set-up
        runStretch("cardump", 0, warmUp);
    }
    // Every level as it is (cardump's is also the 1x row of the scrap yard), then the yard with 4
    // and 16 broken cars.
    std::vector<Drive> drives;
    for (const char* level : {"cardump", "businesszone", "buildingruins", "village", "snowfield"})
        drives.push_back({level, 0, {}});
    for (int cars : {4, 16}) drives.push_back({"cardump", cars - 1, {}});
    measureDrives(drives);

    for (size_t i = 0; i < 5; ++i) {
        const DriveFigures& d = drives[i].d;
        const std::string at = " (" + drives[i].scene + ")";
        if (!d.error.empty()) {
            add("drive frame while moving" + at, d.error, "< 1 ms", false);
            continue;
        }
        const double ratio = d.frameMs / d.bareMs;
        add("drive frame while moving, logic + physics" + at, fmt("%.3f ms", d.frameMs), "< 1 ms",
            d.frameMs < 1.0);
        add("bare Box2D step of the same world" + at,
            fmt("%.3f ms", d.bareMs) + (d.inexact.empty() ? "" : " (" + d.inexact + ")"), "", true);
        add("drive frame / bare Box2D step" + at, fmt("%.2f x", ratio), "<= 2 x", ratio <= 2.0);
    }

    // The scrap yard with 1, 4 and 16 broken cars: what the engine adds beyond the bare step.
    const std::vector<std::pair<int, const DriveFigures*>> scales = {
        {1, &drives[0].d}, {4, &drives[5].d}, {16, &drives[6].d}};
    for (const auto& [cars, d] : scales) {
        const std::string at = fmt(" (cardump, %.0fx cars", cars) + fmt(", %.0f bodies)", d->bodies - 2);
        if (!d->error.empty()) {
            add("drive frame while moving" + at, d->error, "", false);
            return;
        }
        const double ratio = d->frameMs / d->bareMs;
        add("drive frame while moving" + at, fmt("%.3f ms", d->frameMs), "", true);
        add("bare Box2D step of the same world" + at, fmt("%.3f ms", d->bareMs), "", true);
        add("drive frame / bare Box2D step" + at, fmt("%.2f x", ratio), cars == 16 ? "<= 1.3 x" : "",
            ratio <= 1.3);
    }
    const DriveFigures& one = *scales.front().second;
    for (size_t i = 1; i < scales.size(); ++i) {
        const DriveFigures& more = *scales[i].second;
        const double added = more.bodies - one.bodies;
        const double us = ((more.frameMs - more.bareMs) - (one.frameMs - one.bareMs)) * 1000.0 / added;
        add(fmt("engine's own cost per added body, 1x to %.0fx cars", scales[i].first), fmt("%.2f us", us),
            scales[i].first == 16 ? "< 1 us" : "", us < 1.0);
    }
}

}  // namespace bench
