// Particle systems: an emitter that spawns particles (rate over time, rate over distance moved,
// bursts) from a shape, simulates them each frame in LateUpdate with the scaled frame delta
// (gravity, velocity over lifetime, lifetime) and draws them as coloured or textured quads in
// the shared renderer order.
//
// Activation: a play-on-awake system starts playing when its object becomes active (OnEnable);
// deactivating the object (or disabling the component) stops it and clears its particles.
// Play / Stop / Clear / Pause act on this system and, with `withChildren`, on every system in the
// active children. States: playing from Play until it neither emits nor has live particles;
// stopped otherwise (unless paused). A non-looping system stops emitting after `duration`.
// Randomness comes from the system's own stream, seeded at each Play: from `randomSeed`, or
// (useAutoRandomSeed) from engine::Random, so seeded runs repeat.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/render/material_slots.h"
#include "engine/render/particles/particle.h"
#include "engine/render/particles/particle_shape.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

class Texture;

class ParticleSystem : public Renderer, public MaterialSlots {
  public:
    static constexpr float kGravity = 9.81f;  // world units / s^2, times gravityModifier

    // Main.
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};
    ParticleRange startRotation{0};  // degrees
    Color startColor = Color::white();
    float gravityModifier = 0;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    // Emission (the rates may be changed at any time, every frame if need be).
    float rateOverTime = 10;     // particles per second
    float rateOverDistance = 0;  // particles per world unit the emitter moves
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;
    float shapeRadius = 1;
    Vec3 shapeBoxSize{1, 1, 0};
    // Velocity over lifetime, added to each particle's own velocity (simulation space).
    bool velocityOverLifetimeEnabled = false;
    Vec3 velocityOverLifetime{};
    // A constant force (acceleration, simulation space), as from a wind or a blower.
    bool forceOverLifetimeEnabled = false;
    Vec3 forceOverLifetime{};
    // Random stream.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;
    // Drawing: quads of startSize in startColor, textured with `texture` (none: flat); a
    // material, when set, draws them instead.
    SpriteRef texture;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Play() / Stop() with children (registered as "Play" and "Stop" for calls by name).
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    // Spawns `count` particles now (up to maxParticles), playing or not.
    void Emit(int count);
    // Advances the system by `dt` seconds now (LateUpdate does this every frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Playing, or particles still alive (in this system or, withChildren, in its children).
    bool IsAlive(bool withChildren = true) const;
    float time() const { return static_cast<float>(time_); }  // seconds into the current cycle
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // The live particles, oldest first. The view is valid until the next step or write.
    std::span<Particle> particles() { return particles_; }
    std::span<const Particle> particles() const { return particles_; }
    // Copies the live particles into `out` (resized); returns their count.
    int GetParticles(std::vector<Particle>& out) const;
    // Copies up to out.size() live particles; returns how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles with the first `count` of `in` (all of them when count < 0).
    // A count beyond in.size() or maxParticles is cut to fit and reported.
    void SetParticles(std::span<const Particle> in, int count = -1);

    Rect worldBounds() const override;
    void draw(DrawContext& ctx) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    template <class F>
    void forSystems(bool withChildren, F f);
    void restart();
    void step(float dt);
    void emit(float dt);
    void spawn(int count, Vec3 fromWorld, Vec3 toWorld);
    void fireBursts(double from, double to, bool throughEnd, int& count) const;
    Texture* drawTexture() const;

    std::vector<Particle> particles_;
    ParticleRandom random_;
    bool playing_ = false, emitting_ = false, paused_ = false;
    double time_ = 0;       // into the current cycle
    double rateCarry_ = 0;  // fractional particles owed by the rates
    Vec3 lastEmitterPos_{};
    bool havePos_ = false;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    mutable std::string resolvedTexture_;
    mutable std::shared_ptr<Texture> texture_;
};

}  // namespace engine
