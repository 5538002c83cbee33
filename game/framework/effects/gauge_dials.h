// The machines' gauge dials in the end scenes: each swings back and forth for ever, by a random
// angle and period, so the machine looks busy while the child plays.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

void SwingGaugeDials(const std::vector<engine::Handle<engine::GameObject>>& dials);

}  // namespace game
