// Questions about the fingers that game code asks at any moment (Update, fixed steps, gesture
// handlers): read from the input system's finger table, so they agree with it everywhere. A finger
// index stays the same for the life of its touch.
#pragma once
#include <optional>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine::Fingers {

// Down now (not ended or cancelled this frame).
bool isDown(int index);
// Screen position (pixels, y up) of a finger that is down.
std::optional<Vec2> position(int index);
// Some finger is touching.
bool anyTouching();
// How many fingers are touching.
int touchingCount();
// The touching finger with the lowest index, or null (valid until the next input phase).
const Finger* first();

}  // namespace engine::Fingers
