// How clips reach an object's drawn colour and sprite. By default they go to the object's
// SpriteRenderer; another drawing layer (the interface toolkit's widgets) can install hooks of
// its own and hand the rest on to the previous ones.
#pragma once
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace engine::SpriteHooks {

struct Hooks {
    std::function<bool(GameObject&, Color&)> getColor;  // false: no drawn colour on this object
    std::function<bool(GameObject&, const Color&)> setColor;
    std::function<bool(GameObject&, const std::string& path)> setSprite;
};

// Replaces the hooks; returns the previous ones (to chain to, or for tests to put back).
Hooks install(Hooks hooks);
// The SpriteRenderer hooks installed at start.
Hooks spriteRendererHooks();

bool getColor(GameObject& obj, Color& out);
bool setColor(GameObject& obj, const Color& c);
bool setSprite(GameObject& obj, const std::string& path);

}  // namespace engine::SpriteHooks
