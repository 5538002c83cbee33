/*
 * Simulates and draws one emitter's particles. Each LateUpdate calls Simulate, which ages and
 * moves the live particles in step(), then lets emit() work out how many are due and spawn()
 * create them. Three flags steer this: emitting_ lets new particles appear, paused_ freezes
 * everything, and playing_ records whether the system is active without being tested by Simulate.
 * Particles stay in simulation space until draw() and worldBounds() convert them.
 */
#include "engine/render/particles/particle_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/render/draw_context.h"
#include "engine/render/material_draw.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

const Registrar<ParticleSystem> reg("ParticleSystem", [](auto& t) {
    t.template base<Renderer>();
    t.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
        .field("velocityOverLifetimeEnabled", &ParticleSystem::velocityOverLifetimeEnabled)
        .field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime)
        .field("forceOverLifetimeEnabled", &ParticleSystem::forceOverLifetimeEnabled)
        .field("forceOverLifetime", &ParticleSystem::forceOverLifetime)
        .field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .field("texture", &ParticleSystem::texture)
        .field("materials", &ParticleSystem::materials);
    t.method("Play", &ParticleSystem::PlayAll);
    t.method("Stop", &ParticleSystem::StopAll);
});

constexpr double kMinDuration = 0.01;  // a zero duration would loop without advancing
constexpr double kRound = 1e-4;        // float frame deltas must not lose a particle to rounding

}  // namespace

// Handles are gathered before f runs, so a system destroyed along the way is skipped instead of
// being reached through a dead pointer. This system comes first, then those on child objects.
template <class F>
void ParticleSystem::forSystems(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<Handle<ParticleSystem>> all;
    all.emplace_back(this);
    for (auto& child : gameObject().children())
        for (ParticleSystem* ps : child->getComponentsInChildren<ParticleSystem>()) all.emplace_back(ps);
    for (auto& h : all)
        if (ParticleSystem* ps = h.get()) f(*ps);
}

// ---- control ----

void ParticleSystem::restart() {
    // Live particles are kept; only the clock, the fractional carry, the random stream and the
    // remembered position start over.
    time_ = 0;
    rateCarry_ = 0;
    // With a fixed seed, each restart replays the same sequence of draws.
    random_.reseed(useAutoRandomSeed ? static_cast<uint32_t>(Random::range(0, INT_MAX)) : randomSeed);
    havePos_ = false;  // distance counts from where the first step finds the emitter (placed after Play)
}

// A paused system resumes where its clock stood. One that is already emitting is left alone, while
// one whose emission has ended restarts even if old particles are still alive.
void ParticleSystem::Play(bool withChildren) {
    forSystems(withChildren, [](ParticleSystem& ps) {
        if (ps.paused_) {
            ps.paused_ = false;
            ps.playing_ = true;
            return;
        }
        if (ps.playing_ && ps.emitting_) return;
        ps.restart();
        ps.playing_ = ps.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    forSystems(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        ps.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.particles_.clear();
        // Remaining particles keep the system playing until Simulate finds the list empty. As the
        // pause is lifted too, stopping a paused system lets them move again.
        ps.playing_ = !ps.particles_.empty();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    forSystems(withChildren, [](ParticleSystem& ps) {
        // Ignoring systems that are not playing keeps a stopped one from being resumed by Play
        // without a restart. emitting_ is left alone so that resuming continues the emission.
        if (!ps.playing_) return;
        ps.paused_ = true;
        ps.playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    forSystems(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        // An emitting system will produce more particles and a paused one can be resumed, so both
        // keep their state.
        if (!ps.emitting_ && !ps.paused_) ps.playing_ = false;
    });
}

// The list is checked as well because Emit() can add particles to a system that is not playing.
// The cast is needed as forSystems is not const; the lambda only reads.
bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    const_cast<ParticleSystem*>(this)->forSystems(withChildren, [&](ParticleSystem& ps) {
        alive = alive || ps.playing_ || ps.paused_ || !ps.particles_.empty();
    });
    return alive;
}

// Equal start and end points mean no spreading along a path. This works on a stopped system too,
// since Simulate does not test playing_.
void ParticleSystem::Emit(int count) {
    const Vec3 here = transform().position();
    spawn(count, here, here);
}

// ---- particle arrays ----

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
    // A negative count takes the whole span. With 10 particles given, count 8 and maxParticles 6,
    // 6 are kept and a warning is logged.
    size_t n = count < 0 ? in.size() : static_cast<size_t>(count);
    const size_t cap = std::min(in.size(), static_cast<size_t>(std::max(0, maxParticles)));
    if (n > cap) {
        Log::warning("ParticleSystem '" + name() + "': SetParticles count " + std::to_string(n) + " cut to " +
                     std::to_string(cap));
        n = cap;
    }
    // Through a copy: `in` may be a view of the live particles themselves.
    std::vector<Particle> kept(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
    particles_.swap(kept);
}

// ---- simulation ----

void ParticleSystem::OnEnable() {
    // Otherwise a system that does not play on awake could count the distance moved while disabled
    // towards rateOverDistance.
    havePos_ = false;
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = emitting_ = paused_ = false;
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN delta is rejected along with zero and negative ones.
    if (paused_ || !(dt > 0)) return;
    // Stepping first means new particles are not aged or moved in the frame that creates them. The
    // emitter position is stored last because emit() needs the previous one.
    step(dt);
    if (emitting_) emit(dt);
    lastEmitterPos_ = transform().position();
    havePos_ = true;
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::step(float dt) {
    std::erase_if(particles_, [dt](Particle& p) {
        p.remainingLifetime -= dt;
        return !(p.remainingLifetime > 0);
    });
    // Gravity pulls down in the world; the force acts in the simulation space.
    Vec3 accel{0, -kGravity * gravityModifier, 0};
    // Local particles are turned with the emitter when drawn, so world down is first converted to
    // local space; otherwise a rotated emitter would tilt gravity.
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0)
        accel = transform().inverseTransformDirection(accel);
    if (forceOverLifetimeEnabled) accel += forceOverLifetime;
    const Vec3 extra = velocityOverLifetimeEnabled ? velocityOverLifetime : Vec3{};
    // Velocity is updated before position: from rest, an acceleration of -10 over 0.1 s gives
    // velocity -1 and a move of -0.1. The extra velocity is never added to p.velocity, so it does
    // not build up.
    for (Particle& p : particles_) {
        p.velocity += accel * dt;
        p.position += (p.velocity + extra) * dt;
    }
}

void ParticleSystem::fireBursts(double from, double to, bool throughEnd, int& count) const {
    // The end is left out so that a burst on the border of two frames fires once, in the later
    // one. throughEnd includes it for the final frame of a non-looping run, which has no later
    // one.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && (b.time < to || (throughEnd && b.time <= to))) count += b.count;
}

void ParticleSystem::emit(float dt) {
    const double cycle = std::max(kMinDuration, static_cast<double>(duration));
    double span = dt;
    int count = 0;
    if (looping) {
        double from = time_, to = time_ + dt;
        // Each pass finishes one cycle. With cycle 1, time_ 0.9 and dt 0.3, bursts in [0.9, 1)
        // fire, then `to` becomes 0.2 and [0, 0.2) follows below. A burst at or beyond the cycle
        // length does not fire when looping.
        while (to >= cycle) {
            fireBursts(from, cycle, false, count);
            to -= cycle;
            from = 0;
        }
        fireBursts(from, to, false, count);
        time_ = to;
    } else {
        // Only the rest of the cycle counts: with duration 1, time_ 0.9 and dt 0.3, the rate is
        // applied to 0.1 s.
        span = std::min<double>(dt, std::max(0.0, cycle - time_));
        fireBursts(time_, time_ + span, time_ + dt >= cycle, count);
        time_ += span;
        if (time_ >= cycle) emitting_ = false;
    }
    const Vec3 here = transform().position();
    const Vec3 from = havePos_ ? lastEmitterPos_ : here;
    // Fractions carry over between frames: a rate of 10 over 0.25 s gives 2.5, so 2 particles are
    // due and 0.5 waits.
    rateCarry_ +=
        std::max(0.0f, rateOverTime) * span + std::max(0.0f, rateOverDistance) * Vec3::distance(from, here);
    const double whole = std::floor(rateCarry_ + kRound);
    // Rounding up from 0.99995 to 1 would leave a small negative carry, hence the floor at 0.
    rateCarry_ = std::max(0.0, rateCarry_ - whole);
    // Particles without room are dropped, not saved for later. The limit also keeps a huge `whole`
    // within int range before the cast.
    const double room = std::max(0, maxParticles) - static_cast<double>(particles_.size());
    count += static_cast<int>(std::min(whole, std::max(0.0, room)));
    spawn(count, from, here);
}

void ParticleSystem::spawn(int count, Vec3 fromWorld, Vec3 toWorld) {
    // Bursts and Emit() have not been limited yet, so the cap is applied here for all callers.
    count = std::min(count, std::max(0, maxParticles) - particleCount());
    if (count <= 0) return;
    const ParticleShapeSettings settings{shape, shapeAngle, shapeRadius, shapeBoxSize};
    const Transform& t = transform();
    const Mat4& world = t.localToWorld();
    const Quat rot = t.rotation();
    for (int i = 0; i < count; ++i) {
        // The order of the draws decides what a fixed seed produces, so reordering them changes
        // seeded effects. Constant ranges use up a draw too, so making one random leaves the other
        // values as they were.
        const ShapeSample s = sampleShape(settings, random_);
        Particle p;
        const float speed = startSpeed.at(random_.value());
        // The minimum keeps a zero or negative lifetime setting from creating particles that are
        // already dead.
        p.startLifetime = p.remainingLifetime = std::max(1e-3f, startLifetime.at(random_.value()));
        p.startSize = startSize.at(random_.value());
        p.rotation = startRotation.at(random_.value());
        p.startColor = startColor;
        p.randomSeed = random_.next();
        if (simulationSpace == ParticleSpace::World) {
            // Spread along the way the emitter moved this frame, so a fast emitter leaves a trail.
            const float f = static_cast<float>(i + 1) / static_cast<float>(count);
            // If the emitter moved from x = 0 to 8 and count is 4, the offsets are -6, -4, -2 and
            // 0, so the last particle starts at the current position.
            p.position = world.point(s.position) + (lerp(fromWorld, toWorld, f) - toWorld);
            // Only the rotation is applied, so the emitter's scale affects where a particle starts
            // but not its speed.
            p.velocity = rot * s.direction * speed;
        } else {
            p.position = s.position;
            p.velocity = s.direction * speed;
        }
        particles_.push_back(p);
    }
}

// ---- drawing ----

Texture* ParticleSystem::drawTexture() const {
    // The texture is looked up again only when the path changes, not at each draw.
    if (texture.path != resolvedTexture_) {
        resolvedTexture_ = texture.path;
        texture_ = texture.path.empty() ? nullptr : Textures::get(texture.path);
    }
    return texture_.get();
}

Rect ParticleSystem::worldBounds() const {
    if (particles_.empty()) return {};
    const Mat4& m = transform().localToWorld();
    const bool local = simulationSpace == ParticleSpace::Local;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Particle& p : particles_) {
        const Vec3 w = local ? m.point(p.position) : p.position;
        // 0.71 is just above half the square root of 2, so a quad of size 2 gets 1.42 where its
        // corner reaches about 1.414.
        const float r = std::fabs(p.startSize) * 0.71f;  // half diagonal: any rotation
        minX = std::min(minX, w.x - r), maxX = std::max(maxX, w.x + r);
        minY = std::min(minY, w.y - r), maxY = std::max(maxY, w.y + r);
    }
    // If positions are NaN, the comparisons leave the starting infinities in place and this
    // returns an empty rectangle.
    if (!(minX <= maxX) || !(minY <= maxY)) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

void ParticleSystem::draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const Mat4& m = transform().localToWorld();
    const bool local = simulationSpace == ParticleSpace::Local;
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        const Vec2 c = (local ? m.point(p.position) : p.position).xy();
        const float h = p.startSize * 0.5f;
        // Half-side axes are rotated and added to the centre: size 2 at (5, 5) without rotation
        // spans (4, 4) to (6, 6). The emitter's own rotation and scale move the centre but do not
        // turn or resize the quad.
        const Vec2 ax = rotate({h, 0}, p.rotation), ay = rotate({0, h}, p.rotation);
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({c - ax - ay, p.startColor, {0, 0}});
        vertices_.push_back({c + ax - ay, p.startColor, {1, 0}});
        vertices_.push_back({c + ax + ay, p.startColor, {1, 1}});
        vertices_.push_back({c - ax + ay, p.startColor, {0, 1}});
        // Indices are offset by the vertices already stored, so the second particle uses 4, 5, 6
        // and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // A material takes precedence; the system's own texture is used only when the first slot is
    // empty.
    if (const Material* mat = sharedMaterial())
        drawWithMaterial(ctx, mat, vertices_, indices_);
    else
        ctx.drawGeometry(vertices_, indices_, drawTexture());
}

}  // namespace engine
