// Automated players: a scene player is a routine that finishes one scene the way a child would,
// through the same finger input as SDL events (no shortcuts into game state). The pilot starts
// the registered player of each scene as it becomes active, bounds its time, prints one progress
// line per scene and ends the run when its goal is met or a scene does not finish.
//
// A player is written as a coroutine over the pilot's toolkit:
//
//   engine::Routine playTitle(engine::autoplay::Pilot& p) {
//       co_await engine::WaitForSeconds(2);
//       co_await p.tap("StartButton");
//   }
//   const engine::autoplay::PlayerRegistrar reg("title", 30, playTitle);
//
// Finger positions are screen pixels (origin bottom left, y up).
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/trace.h"

namespace engine::autoplay {

using Json = nlohmann::json;

class Pilot;
using PlayerFn = std::function<Routine(Pilot&)>;

struct ScenePlayer {
    std::string scene;
    double timeBound = 60;  // game seconds the scene may take before the run fails
    PlayerFn play;
};

// Registered players, by scene key (one per scene; a second registration replaces the first).
void registerPlayer(ScenePlayer player);
const ScenePlayer* findPlayer(std::string_view scene);

struct PlayerRegistrar {
    PlayerRegistrar(std::string scene, double timeBound, PlayerFn play) {
        registerPlayer({std::move(scene), timeBound, std::move(play)});
    }
};

struct PilotGoal {
    // The run is done when this scene becomes active after `afterScene` has been active
    // (e.g. "title" after the level). Empty afterScene: done as soon as `scene` is active.
    std::string scene;
    std::string afterScene;
    // Play the road this many times in one run (a soak); `onLap` hears each arrival at `scene`
    // (1, 2, ...), in the frame it loaded, before its player starts again.
    int laps = 1;
    std::function<void(int lap)> onLap;
    // Or: done when the scene that was first active is left (one scene's player on its own).
    bool leaveFirstScene = false;
    // Scenes without a player of their own (the "Loading" scene, fades) may take this long.
    double defaultTimeBound = 30;
    // Ask the runner to exit (0 done, 1 failed) when finished; tests read the state instead.
    bool exitWhenDone = true;
    // Print the progress lines on standard output.
    bool printProgress = true;
    // Random input instead of the scene players: seeded taps, holds and drags anywhere on the
    // screen for this many seconds in each scene; the run then finishes (it kept answering).
    double randomInputSeconds = 0;
    uint32_t randomSeed = 1;
    // Free-form values the players read (the level to pick on the choice screen, ...).
    Json options = Json::object();
};

class Pilot : public Subsystem {
  public:
    explicit Pilot(PilotGoal goal);
    ~Pilot() override;
    static Pilot* current();  // the installed pilot, or null

    const PilotGoal& goal() const { return goal_; }
    std::string option(std::string_view name) const;  // a string option, "" when absent

    // --- State of the run --------------------------------------------------------------
    bool finished() const { return finished_; }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    // Scenes in the order they became active, with the game time they did.
    struct Visit {
        std::string scene;
        double time;
    };
    const std::vector<Visit>& visits() const { return visits_; }
    // Ends the run as failed with this reason (the first reason wins).
    void fail(std::string reason);
    // Ends the run as done (a player whose goal is reached inside its scene).
    void complete();

    // --- Finding things ----------------------------------------------------------------
    // The first active object of that name in the scene, or null.
    GameObject* find(std::string_view name) const;
    // Where an object is on the screen (a widget under an interface root: through that root's
    // camera; anything else: through the main camera). Empty when it has none.
    std::optional<Vec2> screenPointOf(const GameObject& obj) const;
    std::optional<Vec2> screenPointOf(std::string_view name) const;
    Vec2 screenSize() const;

    // --- Fingers (applied in the next input phase, like SDL events) ----------------------
    void down(Vec2 screen, int finger = 0);
    void move(Vec2 screen, int finger = 0);
    void up(int finger = 0);  // where the finger last was
    bool isDown(int finger = 0) const;
    void releaseAll();
    // Routines to co_await: a tap (down, a frame, up, a frame) on an object's screen point;
    // a tap on a missing or off-screen object fails the run with a message naming it.
    RoutineHandle tap(std::string_view name, int finger = 0);
    RoutineHandle tap(const GameObject& obj, int finger = 0);
    RoutineHandle tapAt(Vec2 screen, int finger = 0);
    RoutineHandle hold(Vec2 screen, double seconds, int finger = 0);
    // Down at `from`, a move each frame along the line for `seconds`, up at `to`.
    RoutineHandle drag(Vec2 from, Vec2 to, double seconds, int finger = 0);
    // Awaitable waits with a bound: fail the run with `what` when `seconds` pass first.
    // GCC 12 may destroy the temporaries of a co_await expression twice: inside `co_await
    // p.waitFor(...)` give conditions that capture only references or pointers (or start the wait
    // in a statement of its own and co_await its handle after).
    template <class Condition>
    RoutineHandle waitFor(Condition done, double seconds, std::string_view what) {
        return waitForCondition(std::function<bool()>(std::move(done)), seconds, std::string(what));
    }
    RoutineHandle waitForLog(std::string_view text, double seconds);
    RoutineHandle waitForScene(std::string_view scene, double seconds);

    // --- What happened (since the current scene became active) ---------------------------
    bool logged(std::string_view text) const;  // a log line with exactly this text
    // A trace event of that name whose fields include `fields` (e.g. {"name": "click_car"}).
    bool traced(std::string_view event, const Json& fields = Json::object()) const;
    bool errorLogged() const { return !firstError_.empty(); }  // at error level, whole run
    const std::string& firstError() const { return firstError_; }

    // Subsystem
    void input() override;
    void beforeSceneUnload() override;
    void afterSceneLoad() override;
    void endOfFrame() override;

  private:
    class Host;
    Host* host();
    RoutineHandle startHelper(Routine r);
    RoutineHandle waitForCondition(std::function<bool()> done, double seconds, std::string what);
    void startPlayerFor(const std::string& scene);
    void finish();

    PilotGoal goal_;
    bool finished_ = false;
    std::string failure_;
    std::string firstError_;
    std::vector<Visit> visits_;
    std::vector<Json> sceneEvents_;                 // trace events since the current scene became active
    std::set<std::string, std::less<>> sceneLogs_;  // their log texts, for quick waits
    std::string currentScene_;
    double sceneStart_ = 0;
    double sceneBound_ = 0;
    bool afterSceneSeen_ = false;
    int lapsDone_ = 0;
    std::string firstScene_;
    int traceListener_ = -1;
    Handle<GameObject> hostObject_;
    RoutineHandle player_;
    std::vector<Vec2> last_;
    std::vector<bool> down_;
};

// Installs a pilot with this goal into a runtime (as a module installer for the runner or a test
// harness).
std::function<void(Runtime&)> pilotInstaller(PilotGoal goal);

}  // namespace engine::autoplay
