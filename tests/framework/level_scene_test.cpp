// A small drive scene from tests/data: the drive camera follows a moving body with its look-ahead
// inside its clamp, and a tap hint is shown and hidden by index.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "framework/framework_world.h"
#include "game/framework/camera/camera_controller.h"
#include "game/framework/hints/finger_guide_manager.h"

using namespace fwtest;

TEST(DriveCameraScene, FollowsTheTruckAndShowsAndHidesTheHint) {
    namespace fs = std::filesystem;
    World w;
    const std::string src = std::string(DD_SOURCE_DIR);
    fs::create_directories(w.assets() + "/sprites/ui");
    fs::copy_file(src + "/assets/sprites/ui/hand_point.svg", w.assets() + "/sprites/ui/hand_point.svg");
    fs::copy_file(src + "/tests/data/drive_camera_hint.json", w.assets() + "/scenes/DriveCameraHint.json");
    ASSERT_TRUE(w.h().loadScene("DriveCameraHint"));
    w.h().frames(1);

    engine::GameObject* truck = engine::Find("Truck");
    auto* cam = engine::FindObjectOfType<game::CameraController>();
    auto* guides = engine::FindObjectOfType<game::FingerGuideManager>();
    ASSERT_TRUE(truck && cam && guides);
    EXPECT_TRUE(cam->IsFollowing());
    EXPECT_FALSE(engine::Find("TapHint")) << "the template is hidden";

    // The truck drives right at 8 units per second (0.16 per fixed step, over the 0.1 threshold): the camera
    // leads it by one unit and widens its view by 1.6 x the zoom range.
    truck->getComponent<engine::Rigidbody2D>()->setVelocity({8, 0});
    w.h().step(1.5);
    engine::Transform& ct = cam->transform();
    EXPECT_FLOAT_EQ(cam->lookAheadOffset.x, 1);
    EXPECT_GT(ct.position().x, 4);
    EXPECT_NEAR(ct.position().y, 1, 0.01);
    EXPECT_NEAR(ct.position().z, -10, 0.01);
    EXPECT_NEAR(cam->viewCamera->fieldOfView, 83, 0.1);

    guides->ShowGuide(0);
    engine::GameObject* hint = guides->LiveGuide(0);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->parent(), engine::Find("Hints"));
    w.h().step(1.6);
    EXPECT_NEAR(hint->transform().localScale().x, 1, 1e-4) << "grown in";

    // Past the clamp's right edge the camera stops at 12 while the truck drives on.
    w.h().step(2.0);
    EXPECT_GT(truck->transform().position().x, 20);
    EXPECT_FLOAT_EQ(ct.position().x, 12);
    guides->HideGuide(0);
    w.h().frames(1);
    EXPECT_EQ(guides->LiveGuide(0), nullptr);
    EXPECT_EQ(engine::Find("0"), nullptr);
}
