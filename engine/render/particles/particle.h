// The value types of the particle layer: one live particle, a value that is constant or random
// between two bounds, a burst, and the settings enums.
#pragma once
#include <array>
#include <cstdint>

#include "engine/data/field_codec.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    Vec3 position;
    Vec3 velocity;                // its own velocity (velocity over lifetime is added on top)
    float startLifetime = 1;      // seconds
    float remainingLifetime = 1;  // <= 0: removed at the next step
    float startSize = 1;          // world units, the side of its quad
    float rotation = 0;           // degrees about z
    Color startColor = Color::white();
    uint32_t randomSeed = 0;
    float age() const { return startLifetime - remainingLifetime; }
};

// A constant, or a random value in [min, max] picked per particle. JSON: 3, [1, 2] or
// {"min": 1, "max": 2}.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float a, float b) : min(a), max(b) {}
    constexpr float constant() const { return max; }
    constexpr bool isConstant() const { return min == max; }
    constexpr float at(float u) const { return min + (max - min) * u; }  // u in [0, 1]
    constexpr bool operator==(const ParticleRange&) const = default;
};

// `count` particles at once, `time` seconds into each cycle. JSON: {"time": 0, "count": 20}.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    bool operator==(const ParticleBurst&) const = default;
};

// The random stream of one emitter: seeded on its own, so a seeded system repeats exactly
// whatever else draws random numbers.
class ParticleRandom {
  public:
    explicit ParticleRandom(uint32_t seed = 1) { reseed(seed); }
    void reseed(uint32_t seed) { state_ = 0x853c49e6748fea9bull ^ seed; }
    uint32_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float range(float a, float b) { return a + (b - a) * value(); }

  private:
    uint64_t state_ = 0;
};

// Where new particles start, in the emitter's space. 2D: everything lies in the x-y plane and
// "up" is local +y. Cone: from a base segment 2 * radius wide across +y, leaving at up to
// `angle` degrees from +y (more at the rim); Circle: inside the circle, moving outwards;
// Box: inside the box, moving along +y.
enum class ParticleShape { Cone, Circle, Box };
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array names{"Cone", "Circle", "Box"};
};
enum class ParticleSpace { Local, World };
template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::array names{"Local", "World"};
};
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

template <>
struct FieldCodec<ParticleRange> {
    static void read(ParticleRange& v, const Json& j, LoadContext& ctx);
    static Json write(const ParticleRange& v, SaveContext&);
};
template <>
struct FieldCodec<ParticleBurst> {
    static void read(ParticleBurst& v, const Json& j, LoadContext& ctx);
    static Json write(const ParticleBurst& v, SaveContext&);
};

}  // namespace engine
