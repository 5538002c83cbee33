// A level scene loaded headless for the tests of its set pieces: the harness, the scene's manager
// and its vehicle, and the small helpers every level's tests use to put the vehicle somewhere on
// the road, find objects, and read what the trace recorded (sounds, log lines) since a mark.
// A level's own fixture derives from it and adds what only that level needs.
#pragma once
#include <string>

#include "engine/core/runtime.h"
#include "engine/physics/pick_volumes.h"
#include "game/framework/managers/app.h"
#include "support/harness.h"

namespace leveltest {

template <class Manager, class Vehicle>
struct LevelScene {
    testsupport::Harness h;
    Manager* mgr = nullptr;
    Vehicle* vehicle = nullptr;
    size_t mark = 0;

    // Loads `scene` in the given game mode and lets it run half a second.
    LevelScene(const std::string& scene, game::GameMode mode, testsupport::HarnessOptions options)
        : h(std::move(options)) {
        game::App::Data().gameMode = mode;
        EXPECT_TRUE(h.loadScene(scene));
        mgr = engine::FindObjectOfType<Manager>();
        vehicle = engine::FindObjectOfType<Vehicle>();
        EXPECT_TRUE(mgr && vehicle) << scene;
        h.step(0.5);
    }
    ~LevelScene() { game::App::Data().gameMode = game::GameMode::NormalMode; }
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    float x() const { return vehicle->transform().position().x; }
    engine::Vec3 pos() const { return vehicle->transform().position(); }
    // Teleports the vehicle upright to x, its centre `rideHeight` above the road at height roadY,
    // and lets it settle.
    void placeAt(float px, float roadY, float rideHeight) {
        vehicle->transform().setPosition({px, roadY + rideHeight, 0});
        vehicle->transform().setRotation(engine::Quat::identity());
        h.step(0.6);
    }
    engine::GameObject& find(const char* name) const {
        engine::GameObject* o = engine::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // The object is there and can take a tap (its box collider is on).
    bool pickable(const char* name) const {
        engine::GameObject* o = engine::Find(name);
        auto* c = o ? o->getComponent<engine::BoxCollider>() : nullptr;
        return c && c->enabled();
    }
    void markNow() { mark = h.trace().size(); }
    size_t playedCount(const std::string& clip) const {
        size_t n = 0;
        for (auto& e : h.events("sound_play", mark)) n += e.value("clip", "") == clip;
        return n;
    }
    bool played(const std::string& clip) const { return playedCount(clip) > 0; }
    bool logged(const std::string& text) const {
        for (auto& e : h.events("log", mark))
            if (e.value("text", "") == text) return true;
        return false;
    }
    // Seconds until the vehicle's finger input is on again (timeout: -1).
    double untilInput(double timeout) {
        const double t0 = h.time();
        if (!h.runUntil([this] { return vehicle->inputSubscribed; }, timeout)) return -1;
        return h.time() - t0;
    }
};

}  // namespace leveltest
