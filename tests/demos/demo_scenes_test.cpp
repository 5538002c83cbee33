// The engine's demonstration scenes do what they show: a car climbs a slope on its wheel motors,
// a lift raised by a fixed-step tween carries a braked car, a conveyor carries a crate into a
// trigger zone; a tweened sprite, a skeleton switching animations with sounds, particles, a line.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/particles/particle_system.h"
#include "support/harness.h"

namespace {

using engine::Find;

TEST(DemoScenes, PhysicsDemoClimbsCarriesAndTriggers) {
    testsupport::Harness h;
    ASSERT_TRUE(h.loadScene("demo_physics"));
    engine::GameObject* car = Find("BrakedCar");
    engine::GameObject* lift = Find("Lift");
    ASSERT_TRUE(car && lift);
    h.step(0.8);  // settled on the lift before it starts
    const float restOffset = car->transform().position().y - lift->transform().position().y;
    const float startX = car->transform().position().x;

    h.step(3.3);  // the lift is at the top after its pause and a 3 s rise
    EXPECT_GT(lift->transform().position().y, -0.5f);
    EXPECT_NEAR(car->transform().position().y - lift->transform().position().y, restOffset, 0.25f)
        << "the braked car stays on the rising platform";
    EXPECT_NEAR(car->transform().position().x, startX, 0.3f);
    EXPECT_TRUE(h.trace().contains("log", {{"text", "Crate entered TriggerZone"}}));

    h.step(2);
    engine::GameObject* climber = Find("SlopeCar");
    ASSERT_TRUE(climber);
    EXPECT_GT(climber->transform().position().x, 4.0f) << "the car climbed onto the plateau";
    EXPECT_GT(climber->transform().position().y, -1.0f);
}

TEST(DemoScenes, MediaDemoTweensAnimatesSoundsAndEmits) {
    testsupport::Harness h;
    ASSERT_TRUE(h.loadScene("demo_media"));
    engine::GameObject* sun = Find("Sun");
    ASSERT_TRUE(sun);
    const engine::Vec3 sunStart = sun->transform().position();
    auto* skeleton = Find("Driver")->getComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->currentAnimationName(), "idle");

    h.step(1.7);
    EXPECT_EQ(skeleton->currentAnimationName(), "drive");
    EXPECT_GT((sun->transform().position() - sunStart).length(), 0.3f);
    EXPECT_GT(Find("Sparks")->getComponent<engine::ParticleSystem>()->particleCount(), 10);
    EXPECT_EQ(h.trace().count("sound_play"), 2u) << "one sound at the start and one at the switch";
    EXPECT_TRUE(h.trace().contains("sound_play", {{"clip", "click_thing1"}}));
}

}  // namespace
