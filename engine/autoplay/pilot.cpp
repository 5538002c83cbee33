/*
 * Drives a game through injected touches and ends the run when a goal is met, a player gives up or
 * a scene exceeds its time bound. A scene load reaches afterSceneLoad(), which counts laps and
 * then starts the random input or the player registered for that scene. Players and gesture
 * helpers run as routines on one persistent host object, while a trace listener gathers the events
 * and log lines that the waits and queries look at. Success and failure both end in finish(),
 * which acts only once.
 */
#include "engine/autoplay/pilot.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runner/exit_request.h"
#include "engine/runner/screen_point.h"

namespace engine::autoplay {

namespace {

// Built on first use, so players can be registered during static initialization whatever the order
// of the source files. The transparent comparison lets findPlayer() search by string_view without
// a copy.
std::map<std::string, ScenePlayer, std::less<>>& players() {
    static std::map<std::string, ScenePlayer, std::less<>> table;
    return table;
}

Pilot*& currentPilot() {
    static Pilot* pilot = nullptr;
    return pilot;
}

constexpr int kFingers = 10;
constexpr double kFrame = 1.0 / 60.0;

// The event may carry more than was asked for: {"clip":"bgm"} matches a sound_play event that also
// has loop and volume. Empty fields match any event.
bool fieldsMatch(const Json& event, const Json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        auto f = event.find(it.key());
        if (f == event.end() || *f != it.value()) return false;
    }
    return true;
}

}  // namespace

void registerPlayer(ScenePlayer player) {
    std::string key = player.scene;
    // A second player for the same scene replaces the first.
    players()[key] = std::move(player);
}

const ScenePlayer* findPlayer(std::string_view scene) {
    auto it = players().find(scene);
    return it == players().end() ? nullptr : &it->second;
}

// Owns the players' routines; lives on a persistent object so scene loads do not end it.
class Pilot::Host : public Component {};

Pilot::Pilot(PilotGoal goal) : goal_(std::move(goal)), last_(kFingers), down_(kFingers, false) {
    currentPilot() = this;
    // The listener captures this, so the destructor has to remove it. The first error text is kept
    // across scenes, unlike the events and log lines.
    traceListener_ = Trace::addListener([this](const Json& e) {
        if (finished_) return;
        sceneEvents_.push_back(e);
        if (e.value("event", "") != "log") return;
        sceneLogs_.insert(e.value("text", ""));
        if (firstError_.empty()) {
            const std::string level = e.value("level", "");
            if (level == "error" || level == "assert" || level == "exception")
                firstError_ = e.value("text", "");
        }
    });
}

Pilot::~Pilot() {
    Trace::removeListener(traceListener_);
    // A pilot created later may have taken the slot, and it must not be cleared then.
    if (currentPilot() == this) currentPilot() = nullptr;
}

Pilot* Pilot::current() { return currentPilot(); }

std::string Pilot::option(std::string_view name) const {
    auto it = goal_.options.find(std::string(name));
    return it != goal_.options.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void Pilot::fail(std::string reason) {
    if (finished_) return;
    // Stored before finish(), which prints the reason and passes it to the exit request.
    failure_ = reason.empty() ? "failed" : std::move(reason);
    Log::error("autoplay: " + failure_);
    finish();
}

void Pilot::complete() { finish(); }

void Pilot::finish() {
    if (finished_) return;
    // Set before releaseAll(): from here down() refuses new touches, while up() still works and
    // can lift the held fingers.
    finished_ = true;
    releaseAll();
    // This can include the routine that is calling, as when waitRoutine() gives up.
    if (Host* h = host()) h->StopAllRoutines();
    if (goal_.printProgress) {
        if (failed())
            std::printf("autoplay: failed: %s\n", failure_.c_str());
        else
            std::printf("autoplay: done at %.2f s\n", Time::unscaledTime());
        std::fflush(stdout);
    }
    if (goal_.exitWhenDone)
        Run::requestExit(failed() ? 1 : 0, failed() ? "autoplay: " + failure_ : std::string());
}

Pilot::Host* Pilot::host() {
    // Null until the first startPlayerFor() creates the object, and startHelper() then returns an
    // empty handle.
    if (GameObject* obj = hostObject_.get()) return obj->getComponent<Host>();
    return nullptr;
}

GameObject* Pilot::find(std::string_view name) const { return engine::Find(name); }

std::optional<Vec2> Pilot::screenPointOf(const GameObject& obj) const { return engine::screenPointOf(obj); }

std::optional<Vec2> Pilot::screenPointOf(std::string_view name) const {
    GameObject* obj = find(name);
    return obj ? screenPointOf(*obj) : std::nullopt;
}

Vec2 Pilot::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Pilot::down(Vec2 screen, int finger) {
    if (finger < 0 || finger >= kFingers || finished_) return;
    InputSystem* in = Runtime::current().subsystem<InputSystem>();
    if (!in) return;
    last_[static_cast<size_t>(finger)] = screen;
    down_[static_cast<size_t>(finger)] = true;
    in->inject(InputEvent::touchDown(finger, InputSystem::screenToWindow(screen)));
}

void Pilot::move(Vec2 screen, int finger) {
    // A finger that is not down cannot move, so stray moves never reach the input system.
    if (finger < 0 || finger >= kFingers || !down_[static_cast<size_t>(finger)]) return;
    InputSystem* in = Runtime::current().subsystem<InputSystem>();
    if (!in) return;
    last_[static_cast<size_t>(finger)] = screen;
    in->inject(InputEvent::touchMove(finger, InputSystem::screenToWindow(screen)));
}

void Pilot::up(int finger) {
    if (finger < 0 || finger >= kFingers || !down_[static_cast<size_t>(finger)]) return;
    // Cleared before the input system is looked up, so the finger counts as lifted even when there
    // is none.
    down_[static_cast<size_t>(finger)] = false;
    InputSystem* in = Runtime::current().subsystem<InputSystem>();
    if (!in) return;
    in->inject(InputEvent::touchUp(finger, InputSystem::screenToWindow(last_[static_cast<size_t>(finger)])));
}

bool Pilot::isDown(int finger) const {
    return finger >= 0 && finger < kFingers && down_[static_cast<size_t>(finger)];
}

void Pilot::releaseAll() {
    for (int f = 0; f < kFingers; ++f) up(f);
}

RoutineHandle Pilot::startHelper(Routine r) {
    Host* h = host();
    return h ? h->StartRoutine(std::move(r)) : RoutineHandle();
}

namespace {

Routine tapRoutine(Pilot* p, Vec2 screen, int finger) {
    p->down(screen, finger);
    // Keeps the press and the release in different frames. The second wait gives the release a
    // frame of its own before the caller goes on.
    co_await NextFrame();
    p->up(finger);
    co_await NextFrame();
}

Routine holdRoutine(Pilot* p, Vec2 screen, double seconds, int finger) {
    p->down(screen, finger);
    // Real time, so a hold also ends while the game's time scale is 0.
    co_await WaitForSecondsRealtime(seconds);
    p->up(finger);
    co_await NextFrame();
}

Routine dragRoutine(Pilot* p, Vec2 from, Vec2 to, double seconds, int finger) {
    p->down(from, finger);
    co_await NextFrame();
    // One move per frame, counted at 60 frames a second: 0.5 s gives 30 moves, and 0 s still gives
    // one. At a lower frame rate the drag takes longer than asked.
    const int n = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 1; i <= n; ++i) {
        // Starts at 1/n because the touch down already sent the starting point, and reaches 1 on
        // the last move.
        const float a = static_cast<float>(i) / static_cast<float>(n);
        p->move(from + (to - from) * a, finger);
        co_await NextFrame();
    }
    p->up(finger);
    co_await NextFrame();
}

// Seeded taps, holds and drags at random points, then the run is finished.
Routine randomFingers(Pilot* p, uint32_t seed, double seconds) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto point = [&] {
        const Vec2 size = p->screenSize();
        return Vec2{static_cast<float>(uniform(0, size.x)), static_cast<float>(uniform(0, size.y))};
    };
    const double end = Time::unscaledTime() + seconds;
    // Checked only between gestures, so the last hold or drag and the pause after it can run past
    // the end.
    while (Time::unscaledTime() < end) {
        const double pick = uniform(0, 1);
        // Half of the gestures are taps, a quarter holds and a quarter drags.
        if (pick < 0.5)
            co_await p->tapAt(point());
        else if (pick < 0.75)
            co_await p->hold(point(), uniform(0.2, 2.0));
        else
            co_await p->drag(point(), point(), uniform(0.1, 1.0));
        co_await WaitForSecondsRealtime(uniform(0.05, 0.6));
    }
    p->complete();
}

Routine waitRoutine(Pilot* p, std::function<bool()> done, double seconds, std::string what) {
    const double end = Time::unscaledTime() + seconds;
    // The condition is tested before the clock, so one that is already true costs no frame, and
    // one that comes true in the last frame still counts.
    while (!done()) {
        if (Time::unscaledTime() >= end) {
            p->fail("gave up waiting for " + what + " after " + std::to_string(static_cast<int>(seconds)) +
                    " s");
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace

RoutineHandle Pilot::tap(std::string_view name, int finger) {
    GameObject* obj = find(name);
    if (!obj) {
        fail("cannot tap '" + std::string(name) + "': no active object of that name in scene '" +
             currentScene_ + "'");
        return {};
    }
    return tap(*obj, finger);
}

RoutineHandle Pilot::tap(const GameObject& obj, int finger) {
    std::string why;
    // Fails the run with the reason given in why when the object has no usable screen point.
    auto p = engine::screenPointOf(obj, why);
    if (!p) {
        fail("cannot tap: " + why);
        return {};
    }
    return tapAt(*p, finger);
}

RoutineHandle Pilot::tapAt(Vec2 screen, int finger) { return startHelper(tapRoutine(this, screen, finger)); }

RoutineHandle Pilot::hold(Vec2 screen, double seconds, int finger) {
    return startHelper(holdRoutine(this, screen, seconds, finger));
}

RoutineHandle Pilot::drag(Vec2 from, Vec2 to, double seconds, int finger) {
    return startHelper(dragRoutine(this, from, to, seconds, finger));
}

RoutineHandle Pilot::waitForCondition(std::function<bool()> done, double seconds, std::string what) {
    return startHelper(waitRoutine(this, std::move(done), seconds, std::move(what)));
}

RoutineHandle Pilot::waitForLog(std::string_view text, double seconds) {
    // Copied because the routine may outlive the text behind the view. The whole line must match,
    // and one already logged in this scene satisfies the wait at once.
    std::string line(text);
    return waitForCondition([this, line] { return logged(line); }, seconds, "the log line \"" + line + "\"");
}

RoutineHandle Pilot::waitForScene(std::string_view scene, double seconds) {
    std::string key(scene);
    return waitForCondition([key] { return Runtime::current().scenes().activeSceneName() == key; }, seconds,
                            "scene '" + key + "'");
}

bool Pilot::logged(std::string_view text) const { return sceneLogs_.find(text) != sceneLogs_.end(); }

bool Pilot::traced(std::string_view event, const Json& fields) const {
    for (const Json& e : sceneEvents_)
        if (e.value("event", "") == event && fieldsMatch(e, fields)) return true;
    return false;
}

void Pilot::input() {}

void Pilot::beforeSceneUnload() {
    // Cleared here and not in afterSceneLoad(), so that what is recorded while the next scene
    // loads stays visible to its player.
    sceneEvents_.clear();
    sceneLogs_.clear();
}

void Pilot::afterSceneLoad() {
    if (finished_) return;
    const std::string scene = Runtime::current().scenes().activeSceneName();
    const double now = Time::unscaledTime();
    visits_.push_back({scene, now});
    if (goal_.printProgress) {
        std::printf("autoplay: %s at %.2f s\n", scene.c_str(), now);
        std::fflush(stdout);
    }
    if (firstScene_.empty()) {
        firstScene_ = scene;
    } else if (goal_.leaveFirstScene && scene != firstScene_) {
        finish();
        return;
    }
    if (!goal_.afterScene.empty() && scene == goal_.afterScene) afterSceneSeen_ = true;
    // With scene "Menu", afterScene "Game" and 2 laps, the order Menu, Game, Menu, Game, Menu
    // finishes at the third Menu. Without afterScene every load of the scene is a lap, the first
    // included.
    if (!goal_.scene.empty() && scene == goal_.scene && (goal_.afterScene.empty() || afterSceneSeen_)) {
        ++lapsDone_;
        // The next lap needs a fresh visit to afterScene.
        afterSceneSeen_ = false;
        if (goal_.onLap) goal_.onLap(lapsDone_);
        if (lapsDone_ >= goal_.laps) {
            finish();
            return;
        }
    }
    startPlayerFor(scene);
}

void Pilot::startPlayerFor(const std::string& scene) {
    // Lifts fingers that the previous scene's player still held, so the new scene does not begin
    // with a touch down.
    releaseAll();
    if (!hostObject_.get()) {
        GameObject* obj = CreateObject("AutoPilot");
        obj->addComponent<Host>();
        DontDestroyOnLoad(obj);
        hostObject_ = Handle<GameObject>(obj);
    }
    Host* h = host();
    // The host survives scene loads, so the old player would otherwise go on in the new scene.
    h->StopAllRoutines();
    currentScene_ = scene;
    sceneStart_ = Time::unscaledTime();
    if (goal_.randomInputSeconds > 0) {
        // The extra 10 s leave room for the last gesture to overrun before endOfFrame() fails the
        // scene.
        sceneBound_ = goal_.randomInputSeconds + 10;
        // Each visit gets its own seed, yet a repeated run gets the same ones: seed 7 gives 8 on
        // the first visit and 9 on the second.
        const uint32_t seed = goal_.randomSeed + static_cast<uint32_t>(visits_.size());
        player_ = h->StartRoutine("autoplay random", randomFingers(this, seed, goal_.randomInputSeconds));
        return;
    }
    const ScenePlayer* player = findPlayer(scene);
    // A scene without a player gets no input and simply runs under the default bound.
    sceneBound_ = player ? player->timeBound : goal_.defaultTimeBound;
    if (player && player->play) player_ = h->StartRoutine("autoplay " + scene, player->play(*this));
}

void Pilot::endOfFrame() {
    // The name stays empty until a player has been set up, and no bound applies before that.
    if (finished_ || currentScene_.empty()) return;
    if (Time::unscaledTime() - sceneStart_ > sceneBound_) {
        fail("scene '" + currentScene_ + "' did not finish within " +
             std::to_string(static_cast<int>(sceneBound_)) + " s");
    }
}

std::function<void(Runtime&)> pilotInstaller(PilotGoal goal) {
    // The goal is held by value and copied into each pilot, so one installer can serve several
    // runtimes.
    return [goal](Runtime& rt) { rt.addSubsystem(std::make_unique<Pilot>(goal)); };
}

}  // namespace engine::autoplay
