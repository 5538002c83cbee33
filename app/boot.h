// How the game starts: the hooks app/main.cpp hands to the engine's runner.
#pragma once
#include "engine/runner/run_main.h"

namespace game {

// Starts following the network's reachability (SystemInfo::internetReachable), brings up the
// application root (a broken root template ends the run with status 1), opens the analytics file
// in the user's data folder, then loads the first scene: --scene when given, else the render test
// scene while the real first scene does not exist yet. A scene that cannot be loaded ends the run
// with status 1.
void startGame(engine::Runtime& rt, const engine::RunOptions& options);
engine::GameHooks gameHooks();

}  // namespace game
