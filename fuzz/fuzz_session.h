// A fresh headless run of the engine for one fuzz input, as the game's own headless runs set it up,
// so nothing one input leaves behind (persistent objects, routines) reaches the next.
#pragma once
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/runner/session.h"

namespace fuzzsupport {

// `first` are installed before the engine's own modules (an input script player goes there).
inline std::unique_ptr<engine::Session> newSession(std::vector<engine::Installer> first = {}) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // DD_FUZZ_LOG=1 prints the game's log, to see what an input did when it is run alone.
    if (const char* log = std::getenv("DD_FUZZ_LOG"); log && *log == '1') engine::Log::setEcho(true);
    engine::SessionConfig config;
    config.watchdogSeconds = 0;  // libFuzzer's -timeout reports a hang with its input
    config.installers = std::move(first);
    for (const engine::Installer& install : engine::defaultInstallers()) config.installers.push_back(install);
    return std::make_unique<engine::Session>(config);
}

// Frames enough for Awake, Start and the first fixed steps and routines of what was loaded.
inline void runFrames(engine::Session& session, int frames = 3) {
    for (int i = 0; i < frames; ++i) session.frame();
}

}  // namespace fuzzsupport
