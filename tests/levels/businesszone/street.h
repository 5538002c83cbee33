// The street-sweeper drive loaded headless for the tests of its set pieces: the level manager,
// the sweeper and small helpers to put the sweeper somewhere on the street, to read what the
// trace recorded (sounds, log lines, scene requests) since a mark, and to look at the screen.
#pragma once
#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/pick_volumes.h"
#include "game/framework/managers/app.h"
#include "game/levels/businesszone/scene2_manager.h"
#include "game/vehicles/dino_skel_controller.h"
#include "game/vehicles/saodiche_controller.h"
#include "levels/level_scene.h"
#include "support/harness.h"

namespace streettest {

using Json = nlohmann::json;
using L = game::BaseLvdaiCheController::LvdaiControlState;

// Road heights of the level (scene data): the street, the pit under the bridge, the upper street.
constexpr float kStreetY = -3.89f, kPitY = -11.89f, kUpperY = -1.58f;

inline testsupport::HarnessOptions Options(bool pictures) {
    testsupport::HarnessOptions o;
    o.offscreen = pictures;
    return o;
}

struct Street : leveltest::LevelScene<game::Scene2Manager, game::SaodicheController> {
    game::SaodicheController*& sweeper = vehicle;

    explicit Street(game::GameMode mode = game::GameMode::NormalMode, bool pictures = false)
        : LevelScene("businesszone", mode, Options(pictures)) {}

    // Teleports the sweeper to x on the road at height roadY and lets it settle.
    void place(float px, float roadY) { placeAt(px, roadY, 1.26f); }
    // A screen point in the sky ahead of the sweeper (right) or behind it: where a finger steers.
    engine::Vec2 beside(float dx) const {
        auto p = h.screenPointOf("Saodiche");
        return p ? engine::Vec2{p->x + dx, p->y + 160} : engine::Vec2{};
    }
    // A picture of the screen now (needs a Street made with pictures on).
    std::string shoot(const std::string& name) {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("dd_street_" + name + ".png")).string();
        std::string error;
        EXPECT_TRUE(h.session().screenshot(path, error)) << error;
        return path;
    }
};

}  // namespace streettest
