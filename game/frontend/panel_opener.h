// Opens an information panel: an instance of a built-in template added under the scene's
// interface root (local position 0, scale 1, the root's layer).
#pragma once
#include <string>

#include "engine/core/game_object.h"

namespace game {

// The new panel, or null (logged) without an interface root or template.
engine::GameObject* OpenPanel(const std::string& templatePath);

}  // namespace game
