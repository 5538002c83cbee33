// `--autoplay [LEVEL]`: the game plays itself from the first scene through the start-up road,
// picks LEVEL on the choice screen ("cardump" by default), plays its drive, end scene and
// recycling game, and ends with status 0 when "title" is shown again.
#pragma once
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "engine/runner/command_line.h"

namespace game::autoplay {

engine::OptionSpec autoplayOption();
// Installs the pilot when the option was given (before the first scene loads).
void startIfRequested(engine::Runtime& rt, const engine::RunOptions& options);

// The goal of that run with `level`: done when "title" shows after the level. `inProcess` (tests,
// the benchmark) neither asks the runner to exit nor prints progress: the caller reads the state.
engine::autoplay::PilotGoal mainRoadGoal(const std::string& level, bool inProcess);

}  // namespace game::autoplay
