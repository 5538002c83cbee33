// Sampling of the emission shapes (see ParticleShape).
#pragma once
#include "engine/render/particles/particle.h"

namespace engine {

struct ParticleShapeSettings {
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25;       // Cone: degrees from +y at the rim
    float radius = 1;       // Cone: half the base; Circle: radius
    Vec3 boxSize{1, 1, 0};  // Box
};

struct ShapeSample {
    Vec3 position;   // emitter space
    Vec3 direction;  // unit length (zero only for a degenerate shape)
};

ShapeSample sampleShape(const ParticleShapeSettings& s, ParticleRandom& random);

}  // namespace engine
