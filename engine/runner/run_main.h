// The program's main loop behind a thin main(): parses the command line, sets up the run (trace,
// seed, input script, screen size, modules), lets the game start, then steps frames in a window
// (real frame delta, at most 60 frames a second) or headless (1/60 s frames as fast as possible)
// until the game quits, --seconds or --frames is reached, or Run::requestExit is called.
//
// Exit status: 0 for a finished run; 1 when the run failed (the first scene does not load, a
// screenshot cannot be written, a scripted step cannot be played, or the status given to
// Run::requestExit); 2 for a bad command line or input script; Watchdog::kWatchdogStatus when a
// headless frame never ends.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/runner/command_line.h"
#include "engine/runner/exit_request.h"
#include "engine/runner/modules.h"

namespace engine {

struct GameHooks {
    // Loads the first scene (RunOptions::scene when given). Without it the runner loads --scene.
    std::function<void(Runtime&, const RunOptions&)> start;
    // Modules in install order; empty: defaultInstallers(). The game appends its own after those.
    std::vector<Installer> installers;
    // Extra command-line options, parsed into RunOptions::extra (or by their own apply).
    std::vector<OptionSpec> options;
    std::string title;  // window title
};

int runMain(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine
