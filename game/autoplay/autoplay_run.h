// `--autoplay [LEVEL]`: the game plays itself from the first scene through the start-up road,
// picks LEVEL on the choice screen ("cardump" by default), plays its drive, end scene and
// recycling game, and ends with status 0 when "title" is shown again.
#pragma once
#include "engine/core/runtime.h"
#include "engine/runner/command_line.h"

namespace game::autoplay {

engine::OptionSpec autoplayOption();
// Installs the pilot when the option was given (before the first scene loads).
void startIfRequested(engine::Runtime& rt, const engine::RunOptions& options);

}  // namespace game::autoplay
