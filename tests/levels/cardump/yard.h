// The scrap-yard drive loaded headless for the tests of its set pieces: the level manager, the
// forklift and small helpers to put the forklift somewhere on the road and to read what the trace
// recorded (sounds, log lines, scene requests) since a mark.
#pragma once
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/gestures/pick.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/managers/app.h"
#include "game/levels/cardump/scene1_manager.h"
#include "game/vehicles/chache_controller.h"
#include "game/vehicles/dino_skel_controller.h"
#include "levels/level_scene.h"
#include "support/harness.h"

namespace cardumptest {

using Json = nlohmann::json;
using L = game::BaseLvdaiCheController::LvdaiControlState;

struct Yard : leveltest::LevelScene<game::Scene1Manager, game::ChacheController> {
    game::ChacheController*& fork = vehicle;

    explicit Yard(game::GameMode mode = game::GameMode::NormalMode, testsupport::HarnessOptions options = {})
        : LevelScene("cardump", mode, std::move(options)) {}

    // Teleports the forklift to x at road height y (its centre 1.22 above the road) and lets it settle.
    void place(float px, float roadY) { placeAt(px, roadY, 1.25f); }
    // The fork's tine as drawn: its top edge, from the mast to the tip (the fork's art is the mast
    // plate with the tine along its lowest part).
    struct Tine {
        float left, right, top;
    };
    Tine tine() const {
        auto* art = fork->moveableArm->getComponent<engine::SpriteRenderer>();
        EXPECT_NE(art, nullptr);
        const engine::Rect b = art ? art->worldBounds() : engine::Rect{};
        return {b.x + 0.125f * b.w, b.x + 0.9625f * b.w, b.y + 0.29f * b.h};
    }
    // Height of the road (an object named "Road...") under x, from a ray cast down from y.
    float roadBelow(float x, float y) const {
        for (auto& hit :
             engine::Physics2D::RaycastAll({x, y}, {0, -1}, 50, engine::kDefaultRaycastLayers, false))
            if (hit.gameObject() && hit.gameObject()->name().rfind("Road", 0) == 0) return hit.point.y;
        ADD_FAILURE() << "no road under x " << x;
        return 0;
    }
};

// Road heights of the level (scene data).
constexpr float kYardY = -3.3f, kHallY = 0, kFarY = 16.7f, kLowY = -13.42f;

}  // namespace cardumptest
