/*
 * Draws every number from one generator with a fixed default seed, so equal seeds and call orders
 * repeat the same values.
 */
#include "engine/core/random.h"

#include <random>

namespace engine::Random {

namespace {
std::mt19937& rng() {
    static std::mt19937 r(12345u);
    return r;
}
}  // namespace

void seed(uint32_t s) { rng().seed(s); }

float range(float a, float b) {
    if (b < a) std::swap(a, b);
    // Closed interval: a draw of [0, 1] scaled.
    return a + (b - a) * value();
}

int range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes its upper end, hence b - 1.
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(rng());
}

float value() { return static_cast<float>(rng()() / static_cast<double>(std::mt19937::max())); }

Vec3 insideUnitSphere() {
    for (;;) {
        Vec3 v{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        // Rejects points in the cube's corners, so the rest stay uniform within the sphere.
        if (v.sqrLength() <= 1) return v;
    }
}

Vec2 insideUnitCircle() {
    for (;;) {
        Vec2 v{range(-1.f, 1.f), range(-1.f, 1.f)};
        if (v.sqrLength() <= 1) return v;
    }
}

}  // namespace engine::Random
