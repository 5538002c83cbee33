/*
 * Takes the program from argv to an exit status. runMain parses the options and calls run, which
 * loads the input script, opens the trace, seeds the random source and builds the Session before
 * loop steps the frames. Failures are gathered in a RunResult, where the first one decides the
 * status and message. The order at the end matters: the script player is read while the session
 * lives, the exit request and the trace are handled after it is gone.
 */
#include "engine/runner/run_main.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/runner/input_script.h"
#include "engine/runner/script_player.h"
#include "engine/runner/session.h"

namespace engine {

namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
constexpr double kTargetFrame = 1.0 / 60.0;

struct RunResult {
    int status = 0;
    std::string reason;
    // Later failures are dropped: a tap that failed (1) followed by an exit request with status 3
    // still ends in 1.
    void fail(int s, std::string why) {
        if (status == 0) {
            status = s;
            reason = std::move(why);
        }
    }
};

// Asked before each frame, so a quit or exit request made during start-up ends the run with no
// frame at all.
bool stopDue(Session& session, const RunOptions& opts) {
    if (session.runtime().quitRequested() || Run::exitRequest()) return true;
    if (opts.frames && session.framesRun() >= *opts.frames) return true;
    // A clock summed from 1/60 s steps can land a hair under the limit; the tolerance keeps that
    // from costing an extra frame.
    if (opts.seconds && Time::unscaledTime() + 1e-6 >= *opts.seconds) return true;
    return false;
}

void loop(Session& session, const RunOptions& opts) {
    if (opts.headless) {
        while (!stopDue(session, opts)) session.frame();
        return;
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // The first frame has no earlier one to measure, so it gets the nominal length.
    double delta = kTargetFrame;
    while (!stopDue(session, opts)) {
        session.pumpEvents();
        if (session.runtime().quitRequested()) break;
        session.frame(static_cast<float>(delta));
        double busy = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
        // After 10 ms of work about 6.67 ms remain, which the cast cuts to a 6 ms wait. A frame
        // that is already over its time does not wait.
        if (busy < kTargetFrame) SDL_Delay(static_cast<Uint32>((kTargetFrame - busy) * 1000.0));
        // Read again after the wait, so the next delta covers both work and sleep and no time is
        // lost between frames.
        Uint64 now = SDL_GetPerformanceCounter();
        delta = static_cast<double>(now - last) / freq;
        last = now;
    }
}

RunResult run(const RunOptions& opts, const GameHooks& hooks) {
    RunResult result;
    std::optional<InputScript> script;
    // Loaded before the trace is opened, so a bad script ends the run without touching the trace
    // file.
    if (!opts.input.empty()) {
        std::string err;
        script = InputScript::load(opts.input, err);
        if (!script) {
            result.fail(kBadUsage, err);
            return result;
        }
    }
    if (!opts.trace.empty() && !Trace::open(opts.trace)) {
        result.fail(kFailed, "cannot open the trace file " + opts.trace);
        return result;
    }
    // Seeded before the session exists, so random numbers drawn during installation or start-up
    // depend on the seed too.
    if (opts.seed) Random::seed(*opts.seed);

    SessionConfig cfg;
    cfg.headless = opts.headless;
    cfg.offscreen = opts.headless && !opts.screenshot.empty();
    cfg.width = opts.width;
    cfg.height = opts.height;
    cfg.title = hooks.title;
    cfg.watchdogSeconds = opts.watchdogSeconds;
    ScriptPlayer* player = nullptr;
    if (script)  // before the input system, so its steps are applied in the frame they fall due
        cfg.installers.push_back([&](Runtime& rt) {
            player = &rt.addSubsystem(std::make_unique<ScriptPlayer>(std::move(*script)));
        });
    for (const Installer& i : hooks.installers.empty() ? defaultInstallers() : hooks.installers)
        cfg.installers.push_back(i);

    {
        Session session(cfg);
        if (!session.ok()) {
            result.fail(kFailed, session.error());
        } else {
            Runtime& rt = session.runtime();
            session.guarded([&] {
                if (hooks.start) {
                    // A standard exception from the game's start-up becomes a failed run with its
                    // text, and the loop is then skipped.
                    try {
                        hooks.start(rt, opts);
                    } catch (const std::exception& e) {
                        result.fail(kFailed, std::string("start-up failed: ") + e.what());
                    }
                } else if (!opts.scene.empty() && !rt.scenes().switchTo(opts.scene)) {
                    result.fail(kFailed, rt.scenes().lastError());
                }
            });
            if (result.status == 0) loop(session, opts);
            if (!opts.screenshot.empty() && result.status == 0) {
                std::string err;
                if (!session.screenshot(opts.screenshot, err)) result.fail(kFailed, err);
            }
            // `player` points into the runtime, so it must be read before the session's block
            // closes. A step that failed does not stop the loop; it only changes the final status.
            if (player && player->failed()) result.fail(kFailed, "a scripted input step could not be played");
            if (player && !player->finished()) Log::warning("the run ended before the input script did");
            rt.requestQuit();
        }
    }  // the runtime ends here: OnDisable and OnDestroy still reach the trace
    // Looked at after teardown, so a request made while objects are being destroyed still counts.
    // Status 0 with a reason prints the text and leaves the result as it is.
    if (const auto& req = Run::exitRequest()) {
        if (req->status != 0)
            result.fail(req->status, req->reason);
        else if (!req->reason.empty())
            std::fprintf(stderr, "%s\n", req->reason.c_str());
    }
    std::string traceError;
    // Closed last so that teardown can still write to it; an error here sets the status only if
    // nothing failed earlier.
    if (!Trace::close(traceError)) result.fail(kFailed, traceError);
    return result;
}

}  // namespace

int runMain(int argc, char** argv, const GameHooks& hooks) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::vector<OptionSpec> table = builtinOptions();
    // A game option that reuses a built-in name makes parsing fail with "defined twice".
    table.insert(table.end(), hooks.options.begin(), hooks.options.end());
    const std::string program = argc > 0 && argv[0] ? argv[0] : "game";

    ParseResult parsed = parseCommandLine(args, table);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), parsed.error.c_str());
        return kBadUsage;
    }
    // Comes after the error check, so `--help` beside a bad option is still a usage error.
    if (parsed.options.help) {
        std::fputs(usageText(program, table).c_str(), stdout);
        return 0;
    }
    // The request slot outlives a run; one left over would make stopDue end this run before its
    // first frame.
    Run::clearExitRequest();
    Log::setEcho(true);
    RunResult r = run(parsed.options, hooks);
    Log::setEcho(false);
    Run::clearExitRequest();
    if (r.status != 0) std::fprintf(stderr, "%s: %s\n", program.c_str(), r.reason.c_str());
    return r.status;
}

}  // namespace engine
