// One run of the engine: the screen size, project data, a Runtime with its modules installed in
// order, the window or the headless setup, and frames stepped under the watchdog. The command-line
// runner and the test harness both stand on it, so tests run what the game runs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/runner/modules.h"
#include "engine/runner/watchdog.h"

namespace engine {

class InputSystem;

struct SessionConfig {
    bool headless = true;
    bool offscreen = false;  // headless: open the off-screen render target at once (screenshots)
    int width = 1334, height = 750;
    std::string title;                  // window title
    std::vector<Installer> installers;  // in order; empty: defaultInstallers()
    double watchdogSeconds = 20;        // headless only; 0: off
};

class Session {
  public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    // Loads <assets>/project.json when present (before the runtime, which takes its fixed step).
    explicit Session(SessionConfig config);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const SessionConfig& config() const { return config_; }
    Runtime& runtime() { return *runtime_; }
    InputSystem* input() const;

    // One frame of `dt` real seconds (headless: always kHeadlessFrame), watched by the watchdog.
    void frame(float dt = kHeadlessFrame);
    uint64_t framesRun() const { return frames_; }
    // Runs start-up code (loading the first scene) under the watchdog as well.
    template <class F>
    void guarded(F&& f) {
        watchdog_->frameBegin(frames_);
        f();
        watchdog_->frameEnd();
    }

    // Window mode: window close asks the runtime to quit, a resize updates the screen size,
    // input events go to the input system.
    void pumpEvents();
    // Writes the last frame as a PNG (headless: opens the off-screen target first if needed).
    bool screenshot(const std::string& path, std::string& error);

  private:
    bool openDisplay();

    SessionConfig config_;
    std::string error_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Watchdog> watchdog_;
    bool videoInit_ = false;
    bool offscreenOpen_ = false;
    uint64_t frames_ = 0;
};

}  // namespace engine
