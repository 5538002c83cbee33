// Particles along a named point path: one segment per second of life, the speed factor, and a
// missing or empty path.
#include <gtest/gtest.h>

#include "engine/render/particles/particle_system.h"
#include "engine/render/paths/point_path.h"
#include "framework/effects/effects_scene.h"
#include "game/framework/effects/particle_move_by_path.h"

namespace {

using namespace engine;
using fwtest::World;
using game::ParticleMoveByPath;

// Each pass builds a fresh World, since the speed factor is set before the first frame. The path
// has three nodes, so a particle lives 3 s: its first second is the flight from the emitter to
// node 0, and each later second covers one segment. The factor scales the velocity of the later
// segments but not the emitted velocity of the first second.
TEST(EffectsParticlePath, ParticlesFollowThePathOneSegmentASecond) {
    for (float speed : {1.f, 2.f}) {
        World w;
        ASSERT_TRUE(fxtest::loadEffectScene(w, "particle_path"));
        auto* mover = fxtest::only<ParticleMoveByPath>();
        auto* ps = fxtest::only<ParticleSystem>();
        mover->speed = speed;
        // Emission stays off so that the single particle from Emit(1) is the one read back through
        // particles()[0].
        ps->rateOverTime = 0;
        w.h().frames(1);
        EXPECT_FLOAT_EQ(ps->startLifetime.constant(), 3) << "a second per node";
        ASSERT_EQ(mover->directions.size(), 3u);
        EXPECT_EQ(mover->directions[0], Vec3(2, 0, 0)) << "emitter to the first node";
        EXPECT_FLOAT_EQ(mover->PathLength(3), 2 + 2 + 4);
        ps->Clear();
        ps->Emit(1);
        ASSERT_EQ(ps->particleCount(), 1);
        struct At {
            double age;
            Vec3 velocity;
        };
        // The spout throws them at 2 units a second to the right: as emitted for the first second.
        const At timeline[] = {{0.5, {2, 0, 0}}, {1.5, Vec3(0, 2, 0) * speed}, {2.5, Vec3(4, 0, 0) * speed}};
        // The ages in the table are absolute, while step() takes a duration. The steps are
        // therefore 0.5, 1 and 1 s, each sample falling in the middle of a segment, away from the
        // switch at a whole second.
        double t = 0;
        for (const At& a : timeline) {
            w.h().step(a.age - t);
            t = a.age;
            ASSERT_EQ(ps->particleCount(), 1) << a.age;
            const Vec3 v = ps->particles()[0].velocity;
            EXPECT_NEAR(v.x, a.velocity.x, 1e-4) << "speed " << speed << " at " << a.age;
            EXPECT_NEAR(v.y, a.velocity.y, 1e-4) << "speed " << speed << " at " << a.age;
        }
        // At speed 2 the particle would rise 4 units in its second second instead of 2 and leave
        // the nodes behind, so the position is compared at speed 1 alone.
        if (speed == 1) {
            // Along the path: to the first node, up the pipe, halfway along the top.
            const Vec3 p = ps->particles()[0].position;
            EXPECT_NEAR(p.x, -4 + 2 + 4 * 0.5f, 0.1f);
            EXPECT_NEAR(p.y, 2, 0.1f);
        }
        // 2.5 + 0.6 = 3.1 s, just past the lifetime of 3.
        w.h().step(0.6);
        EXPECT_EQ(ps->particleCount(), 0) << "gone when its age reaches the node count";
    }
}

TEST(EffectsParticlePath, AMissingOrEmptyPathIsLoggedAndSwitchesOff) {
    struct Case {
        const char* what;
        const char* pathName;
        bool pathExists;
        const char* error;
    };
    const Case cases[] = {
        {"no path of that name", "nowhere", false, "ParticleMoveByPath \"Spout\": no path named \"nowhere\""},
        {"a path without nodes", "empty", true, ParticleMoveByPath::kNoNodes},
    };
    for (const Case& c : cases) {
        World w;
        ASSERT_TRUE(fxtest::loadEffectScene(w, "particle_path"));
        // Gives the lookup a path that it finds but that holds no nodes, so the second case gets
        // past the name check and reaches the other error.
        if (c.pathExists) CreateObject("Empty")->addComponent<PointPath>()->pathName = c.pathName;
        auto* mover = fxtest::only<ParticleMoveByPath>();
        mover->pathName = c.pathName;
        // Only errors logged after this mark count. Comparing with a list of one also proves that
        // the message is not repeated on later frames of the 1.5 s.
        const size_t m = w.mark();
        w.h().step(1.5);
        EXPECT_EQ(w.logs("error", m), std::vector<std::string>{c.error}) << c.what;
        EXPECT_FALSE(mover->enabled()) << c.what;
        EXPECT_FLOAT_EQ(fxtest::only<ParticleSystem>()->startLifetime.constant(), 0)
            << c.what << ": no nodes, no life";
    }
}

}  // namespace
