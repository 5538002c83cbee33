// The water surface: splash arithmetic, one spring step against hand values, the simulated
// window around the camera, idle-wave gating, the load-time builder, buoyancy of real Box2D
// bodies and the floater bookkeeping.
#include "game/framework/effects/water.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clips.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "framework/effects/effects_scene.h"
#include "game/framework/effects/floating_object.h"

namespace {

using namespace engine;
using fwtest::World;
using game::FloatingObject;
using game::Water;

// A water object built in code: `edges` segments over `width` x `height`, initialised.
Water* makeWater(float width, float height, int edges, Water::WaterShape shape = Water::WaterShape::Rectangle,
                 Vec3 at = {}) {
    // Both mesh components go on before Water, and Size, EdgeCount and Shape are set before
    // BuildSurface, since the surface is built from them. `edges` segments give edges + 1 nodes,
    // so 4 edges over a width of 4 put nodes at -2, -1, 0, 1 and 2.
    GameObject* o = CreateObject("Water");
    o->transform().setPosition(at);
    o->addComponent<MeshFilter>();
    o->addComponent<MeshRenderer>();
    Water* w = o->addComponent<Water>();
    w->Size = {width, height};
    w->EdgeCount = edges;
    w->Shape = shape;
    w->BuildSurface();
    w->InitSurface();
    return w;
}

TEST(EffectsWater, SplashArithmetic) {
    World w;
    // The template has playOnAwake off, so a playing system later in the test shows that Splash
    // itself started it.
    w.writeTemplate("Splash", R"({ "objects": [ { "id": 1, "name": "Splash",
        "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] } ] })");
    struct Case {
        const char* what;
        float x;
        Vec2 velocity;
        Water::WaterType type;
        int node;        // node whose velocity changes (-1: none)
        float dv;        // its change
        bool particles;  // a splash effect is thrown (rate 1)
    };
    // Nodes every 1 unit from -2 to 2.
    const Case cases[] = {
        {"falling body, clamped", 0, {0, -20}, Water::WaterType::Interaction, 2, -1.2f, true},
        {"sideways motion pushes up", 1, {10, 0}, Water::WaterType::Interaction, 3, 0.2f * 1.0f, true},
        {"half rounds to even (0.5 -> 0)", -1.5f, {0, -5}, Water::WaterType::Interaction, 0, -0.4f, true},
        {"half rounds to even (1.5 -> 2)", -0.5f, {0, -5}, Water::WaterType::Interaction, 2, -0.4f, true},
        {"outside the nodes", 2.5f, {0, -20}, Water::WaterType::Interaction, -1, 0, false},
        {"decorative water", 0, {0, -20}, Water::WaterType::Animation, -1, 0, false},
    };
    // A new surface per case keeps the velocity left by one splash out of the next.
    for (const Case& c : cases) {
        Water* water = makeWater(4, 2, 4);
        water->Type = c.type;
        water->splashTemplate.path = "Splash";
        water->SplashRate = 1.01f;  // always
        // This has to be a copy, because Splash changes Velocities in place and the test compares
        // the two.
        const std::vector<float> before = water->Velocities;
        const size_t children = water->transform().childCount();
        water->Splash(c.x, c.velocity);
        // The nodes beside the hit one must stay untouched as well: Splash pushes a single node
        // and leaves the spreading to the spring step. With node -1 the index never matches, so no
        // change is expected anywhere.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(water->Velocities[static_cast<size_t>(i)] - before[static_cast<size_t>(i)],
                        i == c.node ? c.dv : 0.f, 1e-5)
                << c.what << " node " << i;
        const bool thrown = water->transform().childCount() > children;
        EXPECT_EQ(thrown, c.particles) << c.what;
        // The numbers below belong to the clamped force of -1.5, so they hold for this case alone.
        // For instance 1.5 * 2.5 + 1 = 4.75, whose square 22.5625 plus 5 is 27.5625.
        if (c.particles && std::string(c.what) == "falling body, clamped") {
            // The effect is looked up as the last child, which relies on Splash adding it after
            // the children the builder made.
            auto* ps = water->transform().lastChild()->getComponent<ParticleSystem>();
            ASSERT_NE(ps, nullptr);
            EXPECT_FLOAT_EQ(ps->startSpeed.constant(), 27.5625f);  // (|-1.5 * 2.5| + 1)^2 + 5
            EXPECT_FLOAT_EQ(ps->startLifetime.constant(), 6.5f);   // 0.5 + |-1.5| * 4
            EXPECT_TRUE(ps->isPlaying());
        }
        Destroy(&water->gameObject());
        // Destruction is deferred, so a frame has to run before the old surface is really gone.
        w.h().frames(1);
    }
}

TEST(EffectsWater, OneSpringStepMatchesHandValues) {
    World w;
    Water* water = makeWater(7, 2, 7);  // 8 nodes, rest height 1
    // With the rest line moved to 0, a node's height is its displacement, which keeps the hand
    // values simple.
    for (float& t : water->Tops) t = 0;
    water->NodeYs.assign(8, 0.f);
    water->Velocities.assign(8, 0.f);
    // Two neighbours displaced in opposite directions and a third that only has speed cover the
    // pull of the spring, its sign and the damping in a single step.
    water->NodeYs[3] = 1;
    water->NodeYs[4] = -0.5f;
    water->Velocities[2] = 0.1f;
    water->SimulateSprings();
    // Nodes that began at rest end with equal height and velocity (node 1 has 0.056682 in both),
    // so what spreads is added to the two alike. The difference in the others shows their own
    // spring: node 3 gives 0.42506 + 0.59494 = 1.02, its height of 1 plus a pull of 0.02, and node
    // 2 gives 0.004, the damping of its speed of 0.1. Node 7 moves although the nearest
    // disturbance is three nodes away, so one step passes motion on further than the next
    // neighbour.
    const float springs[8] = {0.008591f,  0.056682f,  0.235331f,  0.42506f,
                              -0.045617f, -0.063149f, -0.014957f, -0.00194f};
    const float vel[8] = {0.008591f, 0.056682f,  0.231331f,  -0.59494f,
                          0.464383f, -0.063149f, -0.014957f, -0.00194f};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(water->NodeYs[i], springs[i], 2e-5) << i;
        EXPECT_NEAR(water->Velocities[i], vel[i], 2e-5) << i;
    }
    // ResetEdgeNodes works on the whole row here, not just on the ends. Between the two zeros the
    // heights are scaled by 1/6, 5/18, 1/3, 1/3, 5/18 and 1/6, so the wave fades out towards the
    // sides. Node 3 goes from 0.42506 to a third of it, 0.141687.
    water->ResetEdgeNodes();
    const float reset[8] = {0, 0.009447f, 0.06537f, 0.141687f, -0.015206f, -0.017542f, -0.002493f, 0};
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(water->NodeYs[i], reset[i], 2e-5) << i;
}

TEST(EffectsWater, SpringInvariants) {
    World w;
    // 40 edges give 41 nodes 0.5 apart, with node 20 in the middle, so a disturbance there has
    // equal room on both sides.
    Water* water = makeWater(20, 2, 40);
    // A still surface stays still.
    for (int i = 0; i < 50; ++i) water->FixedUpdate();
    for (size_t i = 0; i < water->NodeYs.size(); ++i) EXPECT_FLOAT_EQ(water->NodeYs[i], water->Tops[i]);
    // A disturbance spreads and decays; the end nodes stay at rest.
    water->Velocities[20] = -1;
    // This is a plain sum of squared displacements and speeds, without physical weights. It is
    // zero only when the surface is flat and still, which is enough to see decay.
    auto energy = [&] {
        double e = 0;
        for (size_t i = 0; i < water->NodeYs.size(); ++i)
            e += std::pow(water->NodeYs[i] - water->Tops[i], 2) + std::pow(water->Velocities[i], 2);
        return e;
    };
    // The first reading waits ten steps so that the push has become a wave and reached node 25,
    // five nodes away.
    for (int i = 0; i < 10; ++i) water->FixedUpdate();
    const double early = energy();
    EXPECT_GT(early, 0);
    EXPECT_NE(water->NodeYs[25], water->Tops[25]) << "spread to the neighbours";
    for (int i = 0; i < 600; ++i) water->FixedUpdate();
    EXPECT_LT(energy(), early * 0.05);
    EXPECT_FLOAT_EQ(water->NodeYs.front(), water->Tops.front());
    EXPECT_FLOAT_EQ(water->NodeYs.back(), water->Tops.back());
    // The mesh's top edge follows the nodes.
    const Mesh* mesh = water->getComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // Vertices come in pairs per node, bottom at 2i and top at 2i + 1, so 41 nodes make 82. The
    // size is asserted first because the lines below index into the array.
    ASSERT_EQ(mesh->vertices.size(), 82u);
    EXPECT_FLOAT_EQ(mesh->vertices[2 * 20 + 1].y, water->NodeYs[20]);
    EXPECT_FLOAT_EQ(mesh->vertices[2 * 20].y, -1);
}

TEST(EffectsWater, SimulatedWindowFollowsTheCamera) {
    World w;
    GameObject* camObj = CreateObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->addComponent<Camera>();
    struct Case {
        const char* what;
        int edges;
        float width;
        float cameraX;
        // The end is exclusive: 400 is the node count, and 0, 0 is an empty range. With the camera
        // at 0, (0 - 0.02 + 19.95) / 0.1 = 199.3 gives node 199 and the range 99 to 299. At 15 the
        // node is 349, so 449 is cut to 400; at -18 it is 19, so -81 is cut to 0.
        int start, end;
    };
    // 400 nodes 0.1 apart from -19.95 to 19.95 around x 0.02, a window of 200 nodes (20 units).
    const Case cases[] = {
        {"centre of a long strip", 399, 39.9f, 0, 99, 299},
        {"near the right end: clamped", 399, 39.9f, 15, 249, 400},
        {"near the left end: clamped", 399, 39.9f, -18, 0, 119},
        {"beyond the right margin", 399, 39.9f, 31, 0, 0},
        {"beyond the left margin", 399, 39.9f, -31, 0, 0},
        {"a small surface: whole", 24, 12, 3, 0, 25},
    };
    for (const Case& c : cases) {
        camObj->transform().setPosition({c.cameraX, 0, -10});
        // The shift of 0.02 keeps the camera off the midpoint between two nodes. Without it the
        // first case would land on 199.5, where a tiny float error decides the index.
        Water* water = makeWater(c.width, 2, c.edges, Water::WaterShape::Rectangle, {0.02f, 0, 0});
        water->UpdateActiveRange();
        EXPECT_EQ(water->ActiveStart, c.start) << c.what;
        EXPECT_EQ(water->ActiveEnd, c.end) << c.what;
        Destroy(&water->gameObject());
        w.h().frames(1);
    }
    // Outside the margins the surface freezes exactly as it was.
    camObj->transform().setPosition({40, 0, -10});
    Water* water = makeWater(39.9f, 2, 399);
    // A node that is both displaced and moving would change in the very first simulated step, so
    // unchanged values after 20 updates prove that no step ran.
    water->NodeYs[200] = 0.3f;
    water->Velocities[200] = 0.1f;
    for (int i = 0; i < 20; ++i) water->FixedUpdate();
    EXPECT_FLOAT_EQ(water->NodeYs[200], 0.3f);
    EXPECT_FLOAT_EQ(water->Velocities[200], 0.1f);
}

TEST(EffectsWater, IdleWavesNeedTenNodesPerWave) {
    World w;
    struct Case {
        int waves;
        bool moving;
    };
    // Force and speed are the same in both cases, so the wave count alone decides whether the
    // surface moves.
    for (const Case c : {Case{3, false}, Case{2, true}}) {  // 3 x 10 > 25 nodes; 2 x 10 <= 25
        GameObject* o = CreateObject("Water");
        o->addComponent<MeshFilter>();
        Water* water = o->addComponent<Water>();
        water->Size = {12, 2};
        water->EdgeCount = 24;
        water->IdleWaveNum = c.waves;
        water->IdleWaveForce = 0.05f;
        water->IdleWavesSpeed = 10;
        water->BuildSurface();  // with the warm-up only when the waves are allowed
        // Exact comparison is intended: a surface that was never stepped or pushed holds the same
        // floats in NodeYs and Tops.
        auto displaced = [&] {
            for (size_t i = 0; i < water->NodeYs.size(); ++i)
                if (water->NodeYs[i] != water->Tops[i]) return true;
            return false;
        };
        EXPECT_EQ(displaced(), c.moving) << c.waves << " waves after the build";
        // The rule is enforced in two places, during the build and at run time, so it is checked
        // again after the surface has been initialised and stepped.
        water->InitSurface();
        for (int i = 0; i < 30; ++i) water->FixedUpdate();
        EXPECT_EQ(displaced(), c.moving) << c.waves << " waves after running";
        Destroy(o);
        w.h().frames(1);
    }
}

TEST(EffectsWater, BuilderShapesCollidersAndDetectors) {
    World w;
    using Shape = Water::WaterShape;
    // One run per shape, since each computes its bottom and top lines differently but must keep
    // the same rules on finite values, order, colliders and detectors.
    for (Shape s : {Shape::Rectangle, Shape::BottomEllipse, Shape::RightHalfBottomEllipse,
                    Shape::LeftHalfBottomEllipse, Shape::TopEllipse}) {
        Water* water = makeWater(8, 2, 16, s);
        for (size_t i = 0; i < water->Bottoms.size(); ++i) {
            EXPECT_TRUE(std::isfinite(water->Bottoms[i]) && std::isfinite(water->Tops[i]))
                << static_cast<int>(s) << " " << i;
            // The small tolerance is for places where bottom and top meet, as at the rim of a
            // bowl, where rounding may put one a hair above the other.
            EXPECT_LE(water->Bottoms[i], water->Tops[i] + 1e-6f);
        }
        auto* box = water->getComponent<BoxCollider2D>();
        auto* poly = water->getComponent<PolygonCollider2D>();
        ASSERT_TRUE(box && poly);
        // Only the collider the shape uses is on.
        EXPECT_EQ(box->enabled(), s != Shape::TopEllipse);
        EXPECT_EQ(poly->enabled(), s == Shape::TopEllipse);
        // Both must be triggers, even the one that is off: a solid collider would hold bodies up
        // on the surface instead of letting them sink in.
        EXPECT_TRUE(box->isTrigger && poly->isTrigger);
        int detectors = 0;
        for (size_t i = 0; i < water->transform().childCount(); ++i)
            detectors += water->transform().child(i)->getComponent<game::WaterDetector>() != nullptr;
        // There is one detector per edge, not per node: 16 edges give 16 detectors and 17 nodes.
        EXPECT_EQ(detectors, 16);
        Destroy(&water->gameObject());
        w.h().frames(1);
    }
    // The bowl's ends meet the water line exactly (the square root's argument is clamped at 0).
    Water* bowl = makeWater(8, 2, 16, Shape::BottomEllipse);
    EXPECT_FLOAT_EQ(bowl->Bottoms.front(), 1);
    // Node 8 is the middle of 17, where the bowl reaches its full depth of half the height, -1.
    EXPECT_FLOAT_EQ(bowl->Bottoms[8], -1);

    // Rebuilding replaces the detectors instead of adding more.
    bowl->BuildSurface();
    w.h().frames(1);
    int triggers = 0;
    // Old detectors may still be listed while they wait to be destroyed, so those are not counted.
    for (size_t i = 0; i < bowl->transform().childCount(); ++i)
        triggers += bowl->transform().child(i)->name() == "Trigger" &&
                    !bowl->transform().child(i)->isPendingDestroy();
    EXPECT_EQ(triggers, 16);
}

TEST(EffectsWater, AnUnbuiltSurfaceSwitchesItselfOff) {
    World w;
    // The mark remembers the place in the log, so that only messages from here on are counted.
    const size_t m = w.mark();
    GameObject* o = CreateObject("Puddle");
    Water* water = o->addComponent<Water>();  // no size, no edges, no arrays
    w.h().frames(2);
    EXPECT_FALSE(water->enabled());
    EXPECT_FALSE(water->ready());
    // Two frames have run but one error is expected, because the component turns itself off after
    // reporting.
    EXPECT_EQ(w.logs("error", m).size(), 1u);
    water->Splash(0, {0, -10});  // nothing to splash, no crash
}

TEST(EffectsWater, BoxesFloatOrSinkByDensity) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "water"));
    Water* water = fxtest::only<Water>();
    GameObject* crate = Find("Crate");
    GameObject* stone = Find("Stone");
    ASSERT_TRUE(water && crate && stone);
    w.h().step(10);
    EXPECT_TRUE(water->ready());
    const float top = water->SurfaceWorldY();
    EXPECT_FLOAT_EQ(top, 1);
    // Density 0.5: half of its box under the still water line, at rest.
    auto* f = crate->getComponent<FloatingObject>();
    // k is the part of the box below the water line: its lower edge is half a unit under the
    // centre, and the box is 1 high. At a density of 0.5 the centre should rest on the line at y =
    // 1, which gives (1 - 0.5) / 1 = 0.5.
    const float k = (top - (f->GetWorldCenter().y - 0.5f)) / 1.0f;
    EXPECT_NEAR(k, 0.5f, 0.03f);
    EXPECT_NEAR(crate->getComponent<Rigidbody2D>()->velocity().length(), 0, 0.05f);
    // Buoyancy must not push sideways, so the crate should stay near the x where it began.
    EXPECT_NEAR(crate->transform().position().x, -2, 0.2f);
    // Density 2: buoyancy is at most half its weight, so it goes down through the bottom.
    EXPECT_LT(stone->transform().position().y, -3.5f);
    // Only the crate is left: the stone was dropped from the list when it fell out through the
    // bottom.
    EXPECT_EQ(water->floaters().size(), 1u);
}

TEST(EffectsWater, FixRotationRightsATiltedBox) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "water"));
    GameObject* crate = Find("Crate");
    crate->transform().setEulerAngles({0, 0, 40});
    crate->getComponent<FloatingObject>()->FixRotation = true;
    w.h().step(8);
    // The signed angle is used because a slight tilt the other way would otherwise read as nearly
    // 360 degrees and fail.
    EXPECT_LT(std::abs(crate->transform().signedAngleZ()), 3.f);
}

TEST(EffectsWater, FloaterBookkeeping) {
    World w;
    w.writeClip("plop", 0.25);
    ASSERT_TRUE(fxtest::loadEffectScene(w, "water"));
    Water* water = fxtest::only<Water>();
    water->IntoWaterAudios = {AudioClips::named("plop")};
    GameObject* crate = Find("Crate");
    // Two colliders on one floater: one entry, one sound.
    auto* second = crate->addComponent<BoxCollider2D>();
    second->size = {0.5f, 0.5f};
    second->offset = {0, 0.2f};
    // The stone would enter too, adding a second floater and a second sound to the counts below.
    Destroy(Find("Stone"));
    auto audioObjects = [&] {
        int n = 0;
        for (size_t i = 0; i < water->transform().childCount(); ++i)
            n += water->transform().child(i)->name() == "Audio:plop" &&
                 !water->transform().child(i)->isPendingDestroy();
        return n;
    };
    ASSERT_TRUE(w.h().runUntil([&] { return !water->floaters().empty(); }, 3));
    // This short step lets the other collider arrive as well. It has to stay below the clip's 0.25
    // s, or the sound object would be gone before it is counted.
    w.h().step(0.1);
    ASSERT_EQ(water->floaters().size(), 1u);
    EXPECT_EQ(water->floaters()[0].overlaps, 2);
    EXPECT_EQ(audioObjects(), 1);
    // The entry sound object goes once its clip has played.
    w.h().step(0.4);
    EXPECT_EQ(audioObjects(), 0);

    // One of the two colliders leaves: the floater is still carried.
    second->setEnabled(false);
    w.h().step(2);
    ASSERT_EQ(water->floaters().size(), 1u);
    EXPECT_EQ(water->floaters()[0].overlaps, 1);
    EXPECT_GT(crate->transform().position().y, 0.2f) << "still floating";

    // Destroyed while inside: dropped, no crash.
    Destroy(crate);
    w.h().step(0.2);
    EXPECT_TRUE(water->floaters().empty());

    // A floater without a body is not taken (and said once).
    const size_t m = w.mark();
    GameObject* ghost = CreateObject("Ghost");
    ghost->addComponent<FloatingObject>()->Size = {1, 1};
    auto* gc = ghost->addComponent<BoxCollider2D>();
    // The handler is called directly because the ghost has no body to move it into the water. The
    // second call checks that the warning is not repeated.
    water->OnTriggerEnter2D(*gc);
    water->OnTriggerEnter2D(*gc);
    EXPECT_TRUE(water->floaters().empty());
    EXPECT_EQ(w.logs("warning", m).size(), 1u);
    w.h().step(0.1);
}

}  // namespace
