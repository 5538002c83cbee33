// One-shot effects: a particle template (or a live effect object) copied to a world position and
// Euler rotation under a parent, its play-on-awake systems starting at once, and the copy
// destroyed after `lifetime` seconds.
#pragma once
#include <string>

#include "engine/core/game_object.h"

namespace engine {

// Null (the template's error logged) when the template is missing. lifetime < 0: kept.
GameObject* SpawnEffect(const std::string& templatePath, Vec3 worldPos, Vec3 eulerDeg,
                        GameObject* parent = nullptr, float lifetime = -1);
GameObject* SpawnEffect(const GameObject& original, Vec3 worldPos, Vec3 eulerDeg,
                        GameObject* parent = nullptr, float lifetime = -1);

}  // namespace engine
