// Drifting clouds: the fixed strip wraps to its left end with z 0; the camera-following cloud
// moves to the camera's other side at its height band, sometimes after a hidden wait.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/effects/effects_scene.h"
#include "game/framework/effects/cloud_move.h"

namespace {

using namespace engine;
using fwtest::World;
using game::CloudMove;
using game::CloudSmartMove;

// A seed after which the wrap's three draws (speed, size, hide chance) do or do not hide the cloud.
uint32_t seedThatHides(bool hide) {
    for (uint32_t s = 1; s < 1000; ++s) {
        Random::seed(s);
        Random::range(0.f, 1.f);
        Random::range(0.f, 1.f);
        if ((Random::value() > 0.7f) == hide) return s;
    }
    return 0;
}

TEST(EffectsClouds, StripCloudWrapsToTheLeftEndWithZeroDepth) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "clouds"));
    GameObject* cloud = Find("Cloud");
    w.h().step(0.1);
    EXPECT_GT(cloud->transform().localPosition().x, 9.9f);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().z, 2);
    w.h().step(0.3);  // 0.5 units a second: past +10
    const Vec3 p = cloud->transform().localPosition();
    EXPECT_LT(p.x, -9.8f);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_FLOAT_EQ(cloud->getComponent<CloudMove>()->Speed, 0.5f);
}

TEST(EffectsClouds, SmartCloudWrapsAroundTheCamera) {
    struct Case {
        const char* what;
        float cameraX;
        float side;  // +1: placed right of the camera, -1: left
        bool hide;
    };
    const Case cases[] = {
        {"camera raced right past it", 100, 1, false},
        {"camera went far left", -100, -1, false},
        {"hidden for a while, then shown on the same side", 100, 1, true},
    };
    for (const Case& c : cases) {
        World w;
        ASSERT_TRUE(fxtest::loadEffectScene(w, "clouds"));
        w.h().frames(1);
        auto* cloud = Find("SmartCloud")->getComponent<CloudSmartMove>();
        Camera* cam = Camera::main();
        EXPECT_NEAR(cloud->MoveWidth, 80 / 1.3333334f * cam->aspect(), 1e-3);
        EXPECT_NEAR(cloud->MoveWidth, 106.7f, 0.1f) << "the 16:9 strip";
        EXPECT_GE(cloud->HeightOffset, -6);
        EXPECT_LE(cloud->HeightOffset, 11);

        cam->transform().setPosition({c.cameraX, 2, -10});
        const uint32_t seed = seedThatHides(c.hide);
        ASSERT_NE(seed, 0u);
        Random::seed(seed);
        cloud->FixedUpdate();
        const float half = cloud->MoveWidth * 0.5f;
        const Vec3 p = cloud->transform().position();
        EXPECT_NEAR(p.x, c.cameraX + c.side * half, 1e-3) << c.what;
        EXPECT_NEAR(p.y, 2 + cloud->HeightOffset, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(p.z, 1) << c.what << ": z kept";
        const float s = cloud->transform().localScale().x;
        EXPECT_TRUE(s >= 0.8f && s <= 1.2f) << c.what;
        EXPECT_EQ(cloud->Hidden, c.hide) << c.what;
        auto* r = cloud->getComponent<SpriteRenderer>();
        EXPECT_EQ(r->enabled(), !c.hide) << c.what;
        if (!c.hide) continue;
        // Hidden and still for 3 s, then back on the same side.
        w.h().step(2.9);
        EXPECT_TRUE(cloud->Hidden);
        EXPECT_EQ(cloud->transform().position(), p);
        ASSERT_TRUE(w.h().runUntil([&] { return !cloud->Hidden; }, 0.3));
        EXPECT_TRUE(r->enabled());
        EXPECT_NEAR(cloud->transform().position().x, c.cameraX + half, 1e-3);
    }
}

TEST(EffectsClouds, ACloudGoneDuringItsHiddenWaitIsSkipped) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "clouds"));
    w.h().frames(1);
    GameObject* obj = Find("SmartCloud");
    auto* cloud = obj->getComponent<CloudSmartMove>();
    Camera::main()->transform().setPosition({100, 0, -10});
    Random::seed(seedThatHides(true));
    cloud->FixedUpdate();
    ASSERT_TRUE(cloud->Hidden);
    Destroy(obj);
    w.h().step(3.5);  // the delayed show finds nothing: no crash
    EXPECT_EQ(Find("SmartCloud"), nullptr);
}

}  // namespace
