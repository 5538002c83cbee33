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

struct Street {
    testsupport::Harness h;
    game::Scene2Manager* mgr = nullptr;
    game::SaodicheController* sweeper = nullptr;
    size_t mark = 0;

    explicit Street(game::GameMode mode = game::GameMode::NormalMode, bool pictures = false)
        : h(Options(pictures)) {
        game::App::Data().gameMode = mode;
        EXPECT_TRUE(h.loadScene("businesszone"));
        mgr = engine::FindObjectOfType<game::Scene2Manager>();
        sweeper = engine::FindObjectOfType<game::SaodicheController>();
        EXPECT_TRUE(mgr && sweeper);
        h.step(0.5);
    }
    ~Street() { game::App::Data().gameMode = game::GameMode::NormalMode; }

    float x() const { return sweeper->transform().position().x; }
    engine::Vec3 pos() const { return sweeper->transform().position(); }
    // Teleports the sweeper to x on the road at height roadY and lets it settle.
    void place(float px, float roadY) {
        sweeper->transform().setPosition({px, roadY + 1.26f, 0});
        sweeper->transform().setRotation(engine::Quat::identity());
        h.step(0.6);
    }
    // A screen point in the sky ahead of the sweeper (right) or behind it: where a finger steers.
    engine::Vec2 beside(float dx) const {
        auto p = h.screenPointOf("Saodiche");
        return p ? engine::Vec2{p->x + dx, p->y + 160} : engine::Vec2{};
    }
    engine::GameObject& find(const char* name) const {
        engine::GameObject* o = engine::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool pickable(const char* name) const {
        engine::GameObject* o = engine::Find(name);
        auto* c = o ? o->getComponent<engine::BoxCollider>() : nullptr;
        return c && c->enabled();
    }
    void markNow() { mark = h.trace().size(); }
    bool played(const std::string& clip) { return h.trace().contains("sound_play", {{"clip", clip}}, mark); }
    size_t playedCount(const std::string& clip) {
        size_t n = 0;
        for (auto& e : h.events("sound_play", mark)) n += e.value("clip", "") == clip;
        return n;
    }
    // Seconds until the sweeper's finger input is on again (timeout: -1).
    double untilInput(double timeout) {
        const double t0 = h.time();
        if (!h.runUntil([this] { return sweeper->inputSubscribed; }, timeout)) return -1;
        return h.time() - t0;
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
