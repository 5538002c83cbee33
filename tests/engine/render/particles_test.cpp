/*
 * Runs particle systems through whole frames of a real runtime and compares counts, states and
 * particle values with numbers worked out from the frame length. Systems react to object
 * activation, to Play and Stop, and to time passing in frames. Settings are made before the first
 * frame that emits, because particles take their start values then. The later tests cover effects
 * spawned as copies and systems read from scene data.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/data/scene_file.h"
#include "engine/render/particles/particle_spawn.h"
#include "engine/render/particles/particle_system.h"

using namespace engine;

namespace {

// Sixty frames make one second, the basis for the expected counts below.
constexpr float kFrame = 1.0f / 60.0f;

struct RenderParticles : ::testing::Test {
    Runtime rt;
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    // A seeded system that keeps every particle for the length of a test.
    ParticleSystem* seeded(GameObject* o, float rate, uint32_t seed = 7) {
        auto* ps = o->addComponent<ParticleSystem>();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = seed;
        ps->rateOverTime = rate;
        // Far longer than any run that uses this helper, so the live count equals the number
        // emitted.
        ps->startLifetime = 100;
        // Adding the component to an active object can start it before the seed is set, so that
        // run is cleared first.
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        ps->Play(false);  // restart so the seed applies
        return ps;
    }
};

}  // namespace

TEST_F(RenderParticles, PlayOnAwakeFollowsActivation) {
    GameObject* o = CreateObject("smoke");
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    GameObject* q = CreateObject("quiet");
    q->setActive(false);
    auto* quiet = q->addComponent<ParticleSystem>();
    // Must be set before the object is activated, since activation is what reads it.
    quiet->playOnAwake = false;
    frames(10);
    EXPECT_TRUE(ps->isStopped());

    o->setActive(true);
    q->setActive(true);
    // Checked with no frame in between: activation itself starts the system.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(quiet->isStopped());
    frames(30);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(quiet->particleCount(), 0);

    o->setActive(false);
    // Switching off clears the particles at once, without waiting for a frame.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    // Back again: a fresh start, not the old particles.
    o->setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    frames(1);
    // One frame can add at most one particle here, so a higher count would mean old ones came
    // back.
    EXPECT_LE(ps->particleCount(), 1);
}

TEST_F(RenderParticles, PlayOnAwakeFollowsAnAncestorsActivation) {
    // The effect sits two levels below the object that is switched (a vehicle's exhaust).
    GameObject* truck = CreateObject("truck");
    GameObject* exhaust = CreateObject("exhaust", CreateObject("body", truck));
    truck->setActive(false);
    // The exhaust's own switch is still on; only the truck above it is off, and that must be
    // enough to hold the system back.
    auto* ps = exhaust->addComponent<ParticleSystem>();
    frames(5);
    EXPECT_TRUE(ps->isStopped());
    // The second round shows that a system stopped by its ancestor starts again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        truck->setActive(true);
        EXPECT_TRUE(ps->isPlaying());
        frames(30);
        EXPECT_GT(ps->particleCount(), 0);
        truck->setActive(false);
        EXPECT_TRUE(ps->isStopped());
        EXPECT_EQ(ps->particleCount(), 0);
        frames(5);
        EXPECT_EQ(ps->particleCount(), 0);  // nothing emitted while switched off
    }
}

TEST_F(RenderParticles, EmissionCountsFollowTheRates) {
    struct Case {
        const char* name;
        float rateOverTime, rateOverDistance, unitsPerFrame;
        int frames, expected;
    };
    for (Case c :
         {Case{"10 per second for 1 s", 10, 0, 0, 60, 10}, Case{"10 per second for 0.5 s", 10, 0, 0, 30, 5},
          Case{"none", 0, 0, 0, 60, 0}, Case{"3 per unit over 2 units", 0, 3, 0.1f, 21, 6},
          Case{"distance on a still emitter", 0, 3, 0, 60, 0}}) {
        SCOPED_TRACE(c.name);
        GameObject* o = CreateObject(c.name);
        ParticleSystem* ps = seeded(o, c.rateOverTime);
        ps->rateOverDistance = c.rateOverDistance;
        // Moves between frames: the first frame after Play measures from where it finds the emitter.
        for (int i = 0; i < c.frames; ++i) {
            rt.frame(kFrame);
            // There is no move after the last frame, as no frame would measure it. So 21 frames
            // give 20 moves of 0.1, or 2 units, and at 3 per unit that makes 6 particles.
            if (i + 1 < c.frames) o->transform().translate({c.unitsPerFrame, 0, 0});
        }
        EXPECT_EQ(ps->particleCount(), c.expected);
        Destroy(o);
    }
}

TEST_F(RenderParticles, TheSameSeedRepeatsAndAnotherSeedDiffers) {
    ParticleSystem* a = seeded(CreateObject("a"), 10, 42);
    ParticleSystem* b = seeded(CreateObject("b"), 10, 42);
    ParticleSystem* c = seeded(CreateObject("c"), 10, 43);
    // A range makes each speed a random draw, which lets the seed show. It is set after the
    // restart but before any frame has emitted.
    for (auto* ps : {a, b, c}) ps->startSpeed = ParticleRange(1, 4);
    frames(60);
    ASSERT_EQ(a->particleCount(), 10);
    ASSERT_EQ(c->particleCount(), 10);
    int differ = 0;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        differ += a->particles()[i].velocity == c->particles()[i].velocity ? 0 : 1;
    }
    // Six of ten must differ, so a few chance matches between the seeds do not fail the test.
    EXPECT_GT(differ, 5);
}

TEST_F(RenderParticles, WrittenParticlesPersistToTheNextFrame) {
    ParticleSystem* ps = seeded(CreateObject("fx"), 10);
    frames(30);
    ps->rateOverTime = 0;  // no newcomers, so indices stay put
    std::vector<Particle> live;
    // Thirty frames are half a second, which at 10 per second gives 5.
    ASSERT_EQ(ps->GetParticles(live), 5);
    const Vec3 before = live[1].position;
    live[1].velocity = {3, 0, 0};
    live[2].remainingLifetime = 0;  // dies at the next step
    live[3].startLifetime = 9;
    // GetParticles filled a separate list, so the edits reach the system only when written back
    // here.
    ps->SetParticles(live);

    frames(1);
    // Index 2 has died and the order is kept, so old indices 0, 1, 3 and 4 are now 0 to 3.
    ASSERT_EQ(ps->GetParticles(live), 4);
    EXPECT_EQ(live[1].velocity, (Vec3{3, 0, 0}));
    EXPECT_NEAR(live[1].position.x, before.x + 3 * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(live[2].startLifetime, 9);  // the old index 3 moved up

    // A count beyond the array is cut to the array, never read past it.
    std::vector<Particle> two(live.begin(), live.begin() + 2);
    ps->SetParticles(two, 50);
    EXPECT_EQ(ps->particleCount(), 2);
    // The system's own limit also cuts what is written in, here from two to one.
    ps->maxParticles = 1;
    ps->SetParticles(two);
    EXPECT_EQ(ps->particleCount(), 1);
    // Writing the live view back onto itself is allowed.
    ps->SetParticles(ps->particles(), 1);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(RenderParticles, StopLetsParticlesLiveOutAndAOneShotEnds) {
    GameObject* o = CreateObject("puff");
    auto* ps = o->addComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    // With the rate at 0, this burst of 8 at time 0 is the only source of particles.
    ps->bursts = {{0, 8}};
    ps->startLifetime = 0.25f;
    ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    ps->Play(false);
    frames(1);
    EXPECT_EQ(ps->particleCount(), 8);
    // That makes 21 frames, or 0.35 s: the particles are gone after 0.25 s, but the system plays
    // on until 0.5 s.
    frames(20);  // past the lifetime, inside the duration
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    // Now 36 frames, or 0.6 s, with no particles left, so the system ends by itself.
    frames(15);  // past the duration
    EXPECT_TRUE(ps->isStopped());

    // Long enough that the particles are still alive when emission is stopped one frame later.
    ps->startLifetime = 5;
    ps->Play(false);
    frames(1);
    ps->Stop(false);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // its particles are still out
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticles, PlayAndStopReachChildrenOnlyWhenAsked) {
    GameObject* root = CreateObject("root");
    GameObject* child = CreateObject("child", root);
    auto* parentPs = root->addComponent<ParticleSystem>();
    auto* childPs = child->addComponent<ParticleSystem>();
    for (auto* ps : {parentPs, childPs}) {
        ps->playOnAwake = false;
        // Ends any run begun when the component was added, so both systems start out stopped.
        ps->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    }
    parentPs->Play(false);
    EXPECT_TRUE(childPs->isStopped());
    parentPs->Play(true);
    EXPECT_TRUE(childPs->isPlaying());
    parentPs->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(childPs->isStopped());
    EXPECT_TRUE(parentPs->isStopped());
}

TEST_F(RenderParticles, SpawnedEffectSitsAtItsWorldPoseAndGoesAfterItsLifetime) {
    GameObject* original = CreateObject("Splash");
    auto* ps = original->addComponent<ParticleSystem>();
    ps->rateOverTime = 30;
    ps->simulationSpace = ParticleSpace::World;
    original->setActive(false);  // a stored effect, never shown itself
    GameObject* parent = CreateObject("truck");
    parent->transform().setPosition({5, 0, 0});

    // Switched on only for the spawn, so that the copy comes up active and plays at once.
    original->setActive(true);
    Handle<GameObject> fx = SpawnEffect(*original, {2, 3, 0}, {0, 0, 90}, parent, 0.5f);
    original->setActive(false);
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->transform().parent(), parent);
    // The position is given in world space; taken as local to the truck at x = 5 it would end up
    // at 7.
    EXPECT_NEAR(fx->transform().position().x, 2, 1e-5f);
    EXPECT_NEAR(fx->transform().position().y, 3, 1e-5f);
    EXPECT_NEAR(fx->transform().eulerAngles().z, 90, 1e-3f);
    auto* copy = fx->getComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isPlaying());
    // 0.2 s at 30 per second is enough for some particles and still inside the lifetime of 0.5 s.
    frames(12);
    ASSERT_GT(copy->particleCount(), 0);
    // World-space particles start at the effect, not at the spot the copy was made at.
    EXPECT_NEAR(copy->particles()[0].position.x, 2, 1.5f);
    // 32 frames in total are about 0.53 s, so the effect has been destroyed and the handle reads
    // as empty.
    frames(20);
    EXPECT_FALSE(fx);
}

TEST_F(RenderParticles, SceneFieldsReadRangesBurstsAndShapes) {
    const Json doc = Json::parse(R"({"objects": [{"id": 1, "name": "Bubbles", "components": [
        {"type": "ParticleSystem", "startLifetime": [1, 2], "startSpeed": 3, "startSize": {"min": 0.1, "max": 0.3},
         "shape": "Circle", "shapeRadius": 0.5, "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}],
         "useAutoRandomSeed": false, "randomSeed": 9, "gravityModifier": 0.5, "sortingOrder": 3}]}]})");
    auto built = SceneFile::build(doc, "bubbles.json");
    ASSERT_TRUE(built.ok()) << built.error;
    auto* ps = rt.adopt(std::move(built.roots[0]), nullptr)->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // A pair or a min/max object in the scene gives a range, and a single number gives a constant.
    EXPECT_EQ(ps->startLifetime, ParticleRange(1, 2));
    EXPECT_EQ(ps->startSpeed.constant(), 3);
    EXPECT_EQ(ps->shape, ParticleShape::Circle);
    EXPECT_EQ(ps->sortingOrder, 3);
    frames(1);
    // The burst at time 0 falls in the first frame and the rate is 0, so exactly its 12 particles
    // exist.
    ASSERT_EQ(ps->particleCount(), 12);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.startLifetime, 1);
        EXPECT_LE(p.startLifetime, 2);
        EXPECT_LE(p.position.xy().length(), 0.5f + 3 * kFrame + 1e-4f);  // inside the circle, then one step
        EXPECT_LT(p.velocity.y, 3.5f);                                   // gravity has pulled for one step
    }
    // In turn: text instead of a number, a negative burst time, an unknown shape and a range with
    // three values.
    for (const char* bad : {R"("startLifetime": "long")", R"("bursts": [{"time": -1, "count": 2}])",
                            R"("shape": "Sphere")", R"("startSpeed": [1, 2, 3])"}) {
        SCOPED_TRACE(bad);
        // Each fragment goes into a scene that is otherwise well formed, so the failure comes from
        // that one field.
        const Json broken = Json::parse(std::string(R"({"objects": [{"id": 1, "name": "x", "components": [
            {"type": "ParticleSystem", )") +
                                        bad + "}]}]}");
        EXPECT_FALSE(SceneFile::build(broken, "broken.json").ok());
    }
}
