/*
 * Owns what a run needs: the runtime with its modules, the watchdog and the window or off-screen
 * target. The constructor does the whole set-up and leaves problems in error_ instead of throwing
 * them, so a caller must check ok() before stepping frames. After that, a windowed caller
 * alternates pumpEvents() and frame(), while a headless one just calls frame().
 */
#include "engine/runner/session.h"

#include <SDL2/SDL.h>

#include "engine/audio/audio_system.h"
#include "engine/data/paths.h"
#include "engine/data/project.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/runner/allocator_arenas.h"

namespace engine {

Session::Session(SessionConfig config) : config_(std::move(config)) {
    shareOneAllocatorArena();  // before the workers start
    Screen::setSize(config_.width, config_.height);
    // A missing project file is fine; one that exists but does not load is an error. The runtime
    // and watchdog are still built then, and only the display is left unopened.
    const std::string project = Paths::assets() + "/project.json";
    if (Paths::fileExists(project) && !ProjectData::instance().load(project))
        error_ = "cannot use the project data " + project + " (see the log)";
    runtime_ = std::make_unique<Runtime>();
    // The reference keeps the vector alive even when it is the temporary returned by
    // defaultInstallers().
    const auto& installers = config_.installers.empty() ? defaultInstallers() : config_.installers;
    for (const Installer& install : installers) install(*runtime_);
    runtime_->setDrawing(!config_.headless);
    // Windowed runs pass 0, which turns the watchdog off whatever the option says.
    watchdog_ = std::make_unique<Watchdog>(config_.headless ? config_.watchdogSeconds : 0);
    if (ok()) openDisplay();
}

Session::~Session() {
    // The runtime goes first, so its subsystems are destroyed while SDL video is still up. SDL is
    // shut down only if this session started it.
    runtime_.reset();
    watchdog_.reset();
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

InputSystem* Session::input() const { return runtime_->subsystem<InputSystem>(); }

bool Session::openDisplay() {
    auto* rs = runtime_->subsystem<RenderSystem>();
    if (config_.headless) {
        // Without a wanted picture, a headless run needs no render module at all.
        if (!config_.offscreen) return true;
        if (!rs) {
            error_ = "no render module installed: headless screenshots need it";
            return false;
        }
        offscreenOpen_ = rs->openHeadless(config_.width, config_.height);
        if (!offscreenOpen_) error_ = "cannot open the off-screen render target";
        return offscreenOpen_;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before the window is tried, so the destructor also shuts SDL down when a later step
    // fails.
    videoInit_ = true;
    if (!rs) {
        error_ = "no render module installed: a window needs it";
        return false;
    }
    if (!rs->openWindow(config_.width, config_.height, config_.title)) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    // Reached only in window mode, after the window is open, so headless runs never open a sound
    // device.
    if (auto* audio = runtime_->subsystem<AudioSystem>()) audio->openDevice();  // silent when none opens
    return true;
}

void Session::frame(float dt) {
    // The caller's delta is ignored when headless, so the frame length does not depend on the
    // machine's speed.
    if (config_.headless) dt = kHeadlessFrame;
    // The watchdog gets the number of the frame about to run, counted from 1; `frames_` holds the
    // finished ones.
    watchdog_->frameBegin(frames_ + 1);
    runtime_->frame(dt);
    watchdog_->frameEnd();
    ++frames_;
}

void Session::pumpEvents() {
    InputSystem* in = input();
    SDL_Event e;
    // Drains the whole queue, even after a quit event. Quit events do not reach the input system.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
            runtime_->requestQuit();
            continue;
        }
        // The screen size changes before the event is passed on, so the input system already sees
        // the new one.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Screen::setSize(e.window.data1, e.window.data2);
        if (in) in->handleSdlEvent(e);
    }
}

bool Session::screenshot(const std::string& path, std::string& error) {
    auto* rs = runtime_->subsystem<RenderSystem>();
    if (!rs) {
        error = "no render module installed: screenshots need it";
        return false;
    }
    // Opens the target on demand if set-up did not; `offscreenOpen_` keeps a second call from
    // opening it again.
    if (config_.headless && !offscreenOpen_) {
        offscreenOpen_ = rs->openHeadless(config_.width, config_.height);
        if (!offscreenOpen_) {
            error = "cannot open the off-screen render target";
            return false;
        }
    }
    if (!rs->screenshot(path)) {
        error = "cannot write the screenshot " + path;
        return false;
    }
    return true;
}

}  // namespace engine
