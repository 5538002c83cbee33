// The test track (assets/scenes/test_track): the forklift, the hammer vehicle, the snow plough and
// the wheeled car side by side on one flat road with the scene's single touch input. `only(v)`
// gives the touch input to one vehicle (the others stop listening) and makes it the steering
// target, so a finger beside it steers it alone.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "game/vehicles/car.h"
#include "game/vehicles/chache_controller.h"
#include "game/vehicles/chanxueche_controller.h"
#include "game/vehicles/chuiche_controller.h"
#include "game/vehicles/user_input.h"
#include "support/harness.h"

namespace vehicletest {

struct Track {
    testsupport::Harness h;
    game::ChacheController* fork = nullptr;
    game::ChuicheController* hammer = nullptr;
    game::ChanxuecheController* plough = nullptr;
    game::Car* ploughCar = nullptr;
    game::Car* car = nullptr;
    game::UserInput* input = nullptr;

    Track() {
        EXPECT_TRUE(h.loadScene("test_track"));
        fork = engine::FindObjectOfType<game::ChacheController>();
        hammer = engine::FindObjectOfType<game::ChuicheController>();
        plough = engine::FindObjectOfType<game::ChanxuecheController>();
        input = engine::FindObjectOfType<game::UserInput>();
        if (plough) ploughCar = plough->gameObject().getComponent<game::Car>();
        if (engine::GameObject* c = engine::Find("Car")) car = c->getComponent<game::Car>();
        h.step(1.0);  // settle on the road
    }
    bool ok() const { return fork && hammer && plough && ploughCar && car && input; }

    // The touch input goes to `v` alone.
    void only(const engine::GameObject& v) {
        for (game::BaseLvdaiCheController* t : {static_cast<game::BaseLvdaiCheController*>(fork),
                                                static_cast<game::BaseLvdaiCheController*>(hammer)})
            t->SetInputEnabled(&t->gameObject() == &v);
        for (game::Car* c : {ploughCar, car}) c->SetTouchInput(&c->gameObject() == &v);
        input->target = engine::Handle<engine::GameObject>(const_cast<engine::GameObject*>(&v));
    }
    // A screen point beside a vehicle, above the road (not on any object).
    engine::Vec2 beside(const engine::GameObject& v, float dx) const {
        auto p = h.screenPointOf(v.name());
        return p ? engine::Vec2{p->x + dx, p->y + 120} : engine::Vec2{};
    }
};

}  // namespace vehicletest
