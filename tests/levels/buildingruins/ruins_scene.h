// The ruins scene loaded from its file for the scene tests: the level manager, the hammer vehicle,
// putting the hammer on either road, and (when drawn off screen) pictures of what the child sees.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "game/levels/buildingruins/scene3_manager.h"
#include "game/vehicles/chuiche_controller.h"
#include "support/harness.h"
#include "support/scene_pictures.h"

namespace ruinstest {

constexpr float kUpperRoad = -1.2f, kLowerRoad = -28.63f;

struct Ruins {
    testsupport::Harness h;
    game::Scene3Manager* mgr = nullptr;
    game::ChuicheController* car = nullptr;
    size_t mark = 0;

    static testsupport::HarnessOptions Options(bool offscreen) {
        testsupport::HarnessOptions o;
        o.offscreen = offscreen;
        return o;
    }
    explicit Ruins(bool offscreen = false) : h(Options(offscreen)) {
        EXPECT_TRUE(h.loadScene("buildingruins"));
        mgr = engine::FindObjectOfType<game::Scene3Manager>();
        car = engine::FindObjectOfType<game::ChuicheController>();
        h.step(0.5);
    }
    bool ok() const { return mgr && car; }
    engine::Vec3 pos() const { return car->transform().position(); }
    // The hammer upright on a road at x, settled, with the trace marked after it.
    void place(float x, float road = kLowerRoad) {
        car->transform().setPosition({x, road + 1.3f, 0});
        car->transform().setRotation(engine::Quat::identity());
        h.step(0.6);
        mark = h.trace().size();
    }
    std::string save(const std::string& name) { return testsupport::savePicture(h, "ruins_" + name); }
    static rendertest::Rgba seen(const rendertest::Picture& pic, engine::Vec2 world) {
        return testsupport::seenAt(pic, world);
    }
};

}  // namespace ruinstest
