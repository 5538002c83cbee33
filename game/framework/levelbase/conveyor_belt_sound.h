// The recycling games' conveyor sound: its start, then its loop 1.3 s later; and its stop, which
// ends both and plays the run-down. A manager runs the routine under its own name so it can stop it.
#pragma once
#include "engine/core/routine.h"

namespace game {

engine::Routine ConveyorBeltSound();
void StopConveyorBeltSound();

}  // namespace game
