/*
 * Drives an engine session frame by frame from a test. Calls to down, move and up queue input that
 * takes effect in a later frame, so they need frames after them; tap, hold, drag and pressKey step
 * their own. The waiting calls go through runUntil, and those for events and log lines search
 * trace_, which exists before the session does.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/data/scene_loader.h"
#include "engine/runner/screen_point.h"

namespace testsupport {

using engine::InputEvent;
using engine::InputSystem;
using engine::Vec2;

Harness::Harness(HarnessOptions options) {
    // Seeded before the session exists, so random draws made while it starts up repeat from run to
    // run as well.
    engine::Random::seed(options.seed);
    engine::SessionConfig cfg;
    cfg.headless = true;
    cfg.offscreen = options.offscreen;
    cfg.width = options.width;
    cfg.height = options.height;
    cfg.watchdogSeconds = options.watchdogSeconds;
    cfg.installers = engine::defaultInstallers();
    for (auto& i : options.extraInstallers) cfg.installers.push_back(i);
    session_ = std::make_unique<engine::Session>(std::move(cfg));
    if (!session_->ok()) ADD_FAILURE() << "harness session: " << session_->error();
}

Harness::~Harness() { session_.reset(); }

InputSystem& Harness::input() {
    InputSystem* in = session_->input();
    assert(in && "the input module is not installed");
    return *in;
}

bool Harness::loadScene(const std::string& name) {
    bool ok = false;
    // `ok` starts false, so a switch that is cut off before it returns counts as a failed load.
    session_->guarded([&] { ok = runtime().scenes().switchTo(name); });
    if (!ok) ADD_FAILURE() << "cannot load scene '" << name << "': " << runtime().scenes().lastError();
    return ok;
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) session_->frame();
}

void Harness::step(double seconds) {
    // A millionth of a frame is forgiven before rounding up: 0.5 s that comes out as 30.0000001
    // frames stays 30, while 0.51 s (30.6) becomes 31.
    const int n = std::max(1, static_cast<int>(std::ceil(seconds / engine::Session::kHeadlessFrame - 1e-6)));
    frames(n);
}

double Harness::time() const { return engine::Time::unscaledTime(); }

void Harness::down(Vec2 screen, int finger) {
    // Remembered for up(), which takes no position; at() throws for a finger outside 0 to 9.
    last_.at(static_cast<size_t>(finger)) = screen;
    input().inject(InputEvent::touchDown(finger, InputSystem::screenToWindow(screen)));
}

void Harness::move(Vec2 screen, int finger) {
    last_.at(static_cast<size_t>(finger)) = screen;
    input().inject(InputEvent::touchMove(finger, InputSystem::screenToWindow(screen)));
}

void Harness::up(int finger) {
    input().inject(
        InputEvent::touchUp(finger, InputSystem::screenToWindow(last_.at(static_cast<size_t>(finger)))));
}

void Harness::tapAt(Vec2 screen, int finger) {
    down(screen, finger);
    up(finger);
    frames(2);  // the up of a finger waits for the frame after its down
}

bool Harness::tap(const engine::GameObject& obj, int finger) {
    std::string why;
    auto p = engine::screenPointOf(obj, why);
    if (!p) {
        ADD_FAILURE() << "cannot tap: " << why;
        return false;
    }
    tapAt(*p, finger);
    return true;
}

bool Harness::tap(std::string_view objectName, int finger) {
    engine::GameObject* obj = engine::Find(objectName);
    if (!obj) {
        ADD_FAILURE() << "cannot tap: no active object '" << objectName << "'";
        return false;
    }
    return tap(*obj, finger);
}

std::optional<Vec2> Harness::screenPointOf(std::string_view objectName) const {
    engine::GameObject* obj = engine::Find(objectName);
    return obj ? engine::screenPointOf(*obj) : std::nullopt;
}

void Harness::hold(Vec2 screen, double seconds, int finger) {
    down(screen, finger);
    step(seconds);
    up(finger);
    frames(1);
}

void Harness::drag(Vec2 from, Vec2 to, double seconds, int finger) {
    down(from, finger);
    frames(1);
    const int n = std::max(1, static_cast<int>(std::lround(seconds / engine::Session::kHeadlessFrame)));
    for (int i = 1; i <= n; ++i) {
        // Runs from 1/n to 1: 0.1 s makes 6 moves, the first a sixth of the way and the last on
        // `to`, where up() then lifts.
        float a = static_cast<float>(i) / static_cast<float>(n);
        move(from + (to - from) * a, finger);
        frames(1);
    }
    up(finger);
    frames(1);
}

void Harness::pressKey(engine::Key key) {
    input().inject(InputEvent::keyDown(key));
    input().inject(InputEvent::keyUp(key));
    frames(2);
}

bool Harness::runUntil(const std::function<bool()>& done, double timeout) {
    const double end = time() + timeout;
    while (!done()) {
        // done() has been tested after the last frame too before this gives up. The 1e-9 absorbs
        // rounding in the clock, which could otherwise allow one frame too many.
        if (time() + 1e-9 >= end) return false;
        session_->frame();
    }
    return true;
}

bool Harness::runUntilScene(const std::string& scene, double timeout) {
    return runUntil([&] { return runtime().scenes().activeSceneName() == scene; }, timeout);
}

bool Harness::runUntilEvent(const std::string& event, const Json& fields, double timeout, size_t since) {
    // Fixed once, before the wait, so events recorded earlier do not end it.
    const size_t from = since == kFromNow ? trace_.size() : since;
    return runUntil([&] { return trace_.contains(event, fields, from); }, timeout);
}

bool Harness::runUntilLog(const std::string& text, double timeout, size_t since) {
    // Fields are compared for equality, so `text` is the whole log text, not a part of it.
    return runUntilEvent("log", Json{{"text", text}}, timeout, since);
}

}  // namespace testsupport
