// The crane in the background: each time it comes into view the rope lowers, the car is taken
// over by the crane and the rope pulls back up.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "framework/effects/effects_scene.h"
#include "game/framework/effects/car_hang_animation.h"

namespace {

using namespace engine;
using fwtest::World;

TEST(EffectsCrane, TakesTheCarFourSecondsAfterComingIntoView) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "crane"));
    GameObject* car = Find("Car");
    GameObject* crane = Find("Crane");
    GameObject* rope = Find("Rope");
    GameObject* hook = Find("Hook");
    const Vec3 carAt = car->transform().position();
    w.h().step(2.5);
    EXPECT_GT(rope->transform().localScale().y, 1.05f) << "lowering";
    w.h().step(1.4);  // 3.9 s
    EXPECT_EQ(car->transform().parent(), Find("Ground"));
    EXPECT_NEAR(rope->transform().localScale().y, 3, 0.05f);
    EXPECT_NEAR(hook->transform().localPosition().y, -4, 0.05f);
    w.h().step(0.25);  // 4.15 s
    EXPECT_EQ(car->transform().parent(), crane);
    EXPECT_EQ(car->transform().position(), carAt) << "world position kept";
    w.h().step(3);
    EXPECT_NEAR(rope->transform().localScale().y, 1, 1e-3) << "pulled back up";
    EXPECT_NEAR(hook->transform().localPosition().y, -1, 1e-3);
}

TEST(EffectsCrane, AQuickReShowRunsASecondSequenceAndAGoneCarIsNoProblem) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "crane"));
    GameObject* car = Find("Car");
    Transform& cam = Camera::main()->transform();
    w.h().step(0.5);
    cam.setPosition({100, 0, -10});  // out of view
    w.h().step(0.5);
    cam.setPosition({0, 0, -10});  // back at 1 s: a second sequence
    w.h().step(3.2);               // the first takes the car at 4 s
    ASSERT_EQ(car->transform().parent(), Find("Crane"));
    car->transform().setParent(Find("Ground"), true);
    w.h().step(1);  // the second takes it again at about 5 s
    EXPECT_EQ(car->transform().parent(), Find("Crane"));

    // A third showing with the car gone: the sequence runs through without it.
    cam.setPosition({100, 0, -10});
    w.h().step(0.2);
    cam.setPosition({0, 0, -10});
    w.h().step(0.5);
    Destroy(car);
    w.h().step(7);
    EXPECT_EQ(Find("Car"), nullptr);
    EXPECT_NEAR(Find("Rope")->transform().localScale().y, 1, 1e-3);
}

}  // namespace
