// The slope test road (assets/scenes/test_slopes): a "CubeWall" at x -30, flat road from -60 to
// 40, a 12 degree ramp up to a plateau at x 60..70 and a 22 degree ramp up to x 85, with the
// scene's one touch input. A test puts one vehicle template on it, steered by that input alone.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/data/scene_file.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/vehicles/base_lvdai_che_controller.h"
#include "game/vehicles/car.h"
#include "game/vehicles/user_input.h"
#include "support/harness.h"

namespace slopetest {

constexpr float kWallX = -30, kWallHalf = 0.25f;
constexpr float kRamp12 = 40, kRamp22 = 70;

struct Road {
    testsupport::Harness h;
    game::UserInput* input = nullptr;
    engine::GameObject* vehicle = nullptr;
    game::BaseLvdaiCheController* tracked = nullptr;
    game::Car* car = nullptr;
    engine::Rigidbody2D* body = nullptr;

    // `templ` dropped at (x, y), turned by `tilt` degrees, and left to settle.
    Road(const std::string& templ, float x, float y, float tilt = 0) {
        EXPECT_TRUE(h.loadScene("test_slopes"));
        input = engine::FindObjectOfType<game::UserInput>();
        vehicle = engine::Instantiate(templ, {x, y, 0}, engine::Quat::euler(0, 0, tilt));
        if (!vehicle) {
            ADD_FAILURE() << "no template " << templ;
            return;
        }
        tracked = vehicle->getComponent<game::BaseLvdaiCheController>();
        car = vehicle->getComponent<game::Car>();
        body = vehicle->getComponent<engine::Rigidbody2D>();
        if (tracked) tracked->m_userInput = engine::Handle<game::UserInput>(input);
        if (car) car->m_userInput = engine::Handle<game::UserInput>(input);
        input->target = engine::Handle<engine::GameObject>(vehicle);
        h.frames(1);
        if (car) car->SetTouchInput(true);
        h.step(2.0);  // settle on the road
        look();
    }
    bool ok() const { return vehicle && body && input && (tracked || car); }
    float x() const { return vehicle->transform().position().x; }
    float vx() const { return body->velocity().x; }
    // The camera over the vehicle, so fingers beside it are on the screen.
    void look() {
        if (engine::Camera* cam = engine::Camera::main()) {
            const engine::Vec3 p = vehicle->transform().position();
            cam->transform().setPosition({p.x, p.y + 2, -10});
        }
    }
    // A screen point beside the vehicle (pixels), above it.
    engine::Vec2 beside(float dx) {
        look();
        h.frames(1);
        auto* cam = engine::Camera::main();
        const engine::Vec3 s = cam->worldToScreenPoint(vehicle->transform().position());
        return {s.x + dx, s.y + 150};
    }
};

}  // namespace slopetest
