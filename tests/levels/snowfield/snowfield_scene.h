// The snow-plough drive loaded from its scene file for the tests of its set pieces: the plough
// driven by a finger held right of it (pressed again every few seconds, as a child does when the
// plough stops), pictures of what the camera shows, and the sounds heard since a mark.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "../level_scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "game/levels/snowfield/scene5_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chanxueche_controller.h"

namespace snowtest {

inline testsupport::HarnessOptions Offscreen() {
    testsupport::HarnessOptions o;
    o.offscreen = true;
    return o;
}

struct Snowfield : leveltest::LevelScene<game::Scene5Manager, game::ChanxuecheController> {
    static constexpr float kRoadY = -2.5f;
    static constexpr double kPressAgain = 3;

    explicit Snowfield(game::GameMode mode = game::GameMode::NormalMode)
        : LevelScene("snowfield", mode, Offscreen()) {}

    bool steering() const { return vehicle->m_car && vehicle->m_car->touchSubscribed; }

    // Holds a finger right of the plough until `done`, lifting and pressing again every few
    // seconds; false when `timeout` game seconds pass first.
    bool driveUntil(const std::function<bool()>& done, double timeout) {
        const double end = h.time() + timeout;
        while (h.time() < end) {
            h.down(holdPoint());
            const double lift = std::min(end, h.time() + kPressAgain);
            const bool ok = h.runUntil(done, lift - h.time());
            h.up();
            h.frames(1);
            if (ok) return true;
        }
        return done();
    }
    bool driveTo(float toX, double timeout = 60) {
        return driveUntil([this, toX] { return x() >= toX; }, timeout);
    }

    // A finger high on the right of the screen, clear of everything that can be tapped.
    static engine::Vec2 holdPoint() {
        const testsupport::HarnessOptions o;
        return {o.width * 0.88f, o.height * 0.93f};
    }

    // What the camera shows now.
    rendertest::Picture picture(const std::string& name) {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("dd_snowfield_" + name + ".png")).string();
        std::string error;
        EXPECT_TRUE(h.session().screenshot(path, error)) << error;
        return rendertest::Picture(path);
    }
    // The picture's colour at a world point, as the main camera shows it.
    static rendertest::Rgba seen(const rendertest::Picture& pic, engine::Vec2 world) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        return pic.pixel(s.x, s.y);
    }
    // How many points of a 10 x 10 grid over the world box (centre, half size) show about `colour`.
    static int pointsNear(const rendertest::Picture& pic, engine::Vec2 centre, engine::Vec2 half,
                          rendertest::Rgba colour, int tolerance = 40) {
        int n = 0;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                const engine::Vec2 w{centre.x - half.x + half.x * (2 * i + 1) / 10,
                                     centre.y - half.y + half.y * (2 * j + 1) / 10};
                n += rendertest::near(seen(pic, w), colour, tolerance);
            }
        return n;
    }
};

}  // namespace snowtest
