/*
 * Steers particles along a named path by overwriting their velocities on update. Start turns the
 * path's points into difference vectors and sets the particle lifetime to the node count. Update
 * then takes a particle's age in whole seconds and picks the matching vector, scaled by speed.
 */
#include "game/framework/effects/particle_move_by_path.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/paths/point_path.h"

namespace game {

void ParticleMoveByPath::Start() {
    engine::PointPath* path = pathName.empty() ? nullptr : engine::PointPath::find(pathName);
    nodes = path ? path->worldPoints() : std::vector<engine::Vec3>{};
    auto* ps = getComponent<engine::ParticleSystem>();
    if (ps) ps->startLifetime = engine::ParticleRange(static_cast<float>(nodes.size()));
    // Nothing to follow (no path of that name, or one without points): the particles keep their
    // own motion and the component switches off.
    if (!path) {
        engine::Log::error("ParticleMoveByPath \"" + name() + "\": no path named \"" + pathName + "\"");
        setEnabled(false);
        return;
    }
    if (nodes.empty() || !ps) {
        engine::Log::error(kNoNodes);
        setEnabled(false);
        return;
    }
    directions.assign(nodes.size(), {});
    // The first vector leads from this object to the first node. Update never uses it as a
    // velocity, but its length counts in PathLength.
    directions[0] = nodes[0] - transform().position();
    for (size_t i = 1; i < nodes.size(); ++i) directions[i] = nodes[i] - nodes[i - 1];
}

float ParticleMoveByPath::PathLength(int n) const {
    float sum = 0;
    for (int i = 0; i < n && i < static_cast<int>(directions.size()); ++i)
        sum += directions[static_cast<size_t>(i)].length();
    return sum;
}

void ParticleMoveByPath::Update() {
    auto* ps = getComponent<engine::ParticleSystem>();
    if (!ps || directions.empty()) return;
    std::vector<engine::Particle> particles;
    ps->GetParticles(particles);
    const int count = static_cast<int>(directions.size());
    for (engine::Particle& p : particles) {
        // The cast drops the fraction: a lifetime of 4 with 1.5 left gives m = 2.
        const int m = static_cast<int>(p.startLifetime - p.remainingLifetime);
        const float target = PathLength(m);
        // The last k that passes wins. With lengths 1, 2, 3 and m = 1 the target is 1: k = 1
        // passes against 0, k = 2 fails against 1, so directions[1] stays. With m = 0 the emitted
        // velocity is kept.
        for (int k = 1; k < count && target > PathLength(k - 1); ++k)
            p.velocity = directions[static_cast<size_t>(k)] * speed;
    }
    ps->SetParticles(particles);
}

namespace {
const engine::Registrar<ParticleMoveByPath> reg("ParticleMoveByPath", [](auto& t) {
    t.field("pathName", &ParticleMoveByPath::pathName).field("speed", &ParticleMoveByPath::speed);
});
const engine::Registrar<ParticleDepth> depthReg("ParticleDepth");
}  // namespace

}  // namespace game
