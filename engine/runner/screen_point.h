// Where an object is on the screen: its position through the main camera, in screen pixels
// (origin bottom left, y up). Used by scripted taps and the test harness.
#pragma once
#include <optional>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

// Nothing when there is no main camera or the point is behind it.
std::optional<Vec2> screenPointOf(const GameObject& obj);
// Same, with the reason in `error` when there is no point.
std::optional<Vec2> screenPointOf(const GameObject& obj, std::string& error);

}  // namespace engine
