// The example level of docs/ADDING_A_LEVEL.md, made by the scene maker from its source: the
// ground is drawn where the road's collider is (on the flat and along the slope), and a finger
// held right of the forklift drives it up the slope to the upper road.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "game/vehicles/chache_controller.h"
#include "support/harness.h"

using rendertest::Picture;
using rendertest::Rgba;

namespace {

constexpr Rgba kDirt{176, 122, 74, 255};  // the ground strip under its stony edge
constexpr Rgba kSoil{122, 81, 54, 255};
constexpr Rgba kSky{143, 211, 245, 255};

// The picture's colour at a world point, as the main camera shows it.
Rgba seen(const Picture& pic, engine::Vec2 world) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
    return pic.pixel(s.x, s.y);
}

}  // namespace

TEST(ExampleLevel, GroundIsDrawnOnTheRoadAndTheForkliftDrivesUpIt) {
    testsupport::HarnessOptions options;
    options.offscreen = true;
    testsupport::Harness h(options);
    ASSERT_TRUE(h.loadScene("example_level"));
    auto* fork = engine::FindObjectOfType<game::ChacheController>();
    ASSERT_NE(fork, nullptr);
    h.step(1.0);
    EXPECT_TRUE(fork->inContact) << "standing on the road";
    EXPECT_NEAR(fork->transform().position().y, -3.3f + 1.22f, 0.1f);
    engine::GameObject* road = engine::Find("Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->children().size(), 6u) << "grass and soil for each of the three pieces, not a tile each";

    // The slope from (20, -3.3) to (30, -1.3) is in view once the forklift is near its foot.
    fork->transform().setPosition({18, -2.0f, 0});
    h.step(1.0);
    const std::string path = (std::filesystem::temp_directory_path() / "dd_example_level.png").string();
    std::string error;
    ASSERT_TRUE(h.session().screenshot(path, error)) << error;
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    EXPECT_TRUE(rendertest::near(seen(pic, {14, -3.9f}), kDirt, 12)) << seen(pic, {14, -3.9f});
    EXPECT_TRUE(rendertest::near(seen(pic, {14, -7.5f}), kSoil, 12)) << seen(pic, {14, -7.5f});
    EXPECT_TRUE(rendertest::near(seen(pic, {14, 4}), kSky, 12)) << seen(pic, {14, 4});
    // Along the slope the line rises 0.2 per unit: dirt just under it, no ground a unit above it.
    for (float x : {22.0f, 28.0f}) {
        const float line = -3.3f + 0.2f * (x - 20);
        EXPECT_TRUE(rendertest::near(seen(pic, {x, line - 0.6f}), kDirt, 12))
            << x << " " << seen(pic, {x, line - 0.6f});
        EXPECT_FALSE(rendertest::near(seen(pic, {x, line + 1}), kDirt, 40))
            << x << " " << seen(pic, {x, line + 1});
    }

    // Held right, the forklift climbs the slope onto the upper road.
    const auto at = h.screenPointOf("Chache");
    ASSERT_TRUE(at);
    h.down({at->x + 300, at->y + 200});
    ASSERT_TRUE(h.runUntil([&] { return fork->transform().position().x > 34; }, 12))
        << fork->transform().position().x;
    h.up();
    h.step(1.0);
    EXPECT_NEAR(fork->transform().position().y, -1.3f + 1.22f, 0.15f);
}
