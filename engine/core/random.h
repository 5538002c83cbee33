// The one seedable random source of the game.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::Random {

void seed(uint32_t s);
float range(float a, float b);  // inclusive: [a, b]
int range(int a, int b);        // max excluded: [a, b); returns a when b <= a
float value();                  // [0, 1]
Vec3 insideUnitSphere();
Vec2 insideUnitCircle();
template <class T>
const T& choice(const std::vector<T>& items) {
    return items[static_cast<size_t>(range(0, static_cast<int>(items.size())))];
}

}  // namespace engine::Random
