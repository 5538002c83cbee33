/*
 * Turns draws from the emitter's random stream into a start position and direction for one
 * particle.
 */
#include "engine/render/particles/particle_shape.h"

#include <cmath>

namespace engine {

ShapeSample sampleShape(const ParticleShapeSettings& s, ParticleRandom& random) {
    switch (s.shape) {
        case ParticleShape::Cone: {
            // One draw sets both place and direction: with radius 1 and angle 25, u = 0.5 starts
            // at x = 0.5, leaning 12.5 degrees.
            const float u = random.range(-1, 1);
            const float a = u * std::clamp(s.angle, 0.0f, 90.0f) * kDeg2Rad;
            return {{u * std::max(0.0f, s.radius), 0, 0}, {std::sin(a), std::cos(a), 0}};
        }
        case ParticleShape::Circle: {
            const float theta = random.range(0, 2 * kPi);
            // The square root spreads points evenly by area: a draw of 0.25 lands at half the
            // radius.
            const float r = std::max(0.0f, s.radius) * std::sqrt(random.value());
            const Vec3 dir{std::cos(theta), std::sin(theta), 0};
            return {dir * r, dir};
        }
        case ParticleShape::Box: {
            const Vec3 h = s.boxSize * 0.5f;
            return {{random.range(-h.x, h.x), random.range(-h.y, h.y), random.range(-h.z, h.z)}, {0, 1, 0}};
        }
    }
    return {{}, {0, 1, 0}};
}

}  // namespace engine
