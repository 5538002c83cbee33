// The city test track (assets/scenes/test_track_city): the street sweeper on the upper road, the
// garbage truck and two bins on the lower one, both steered by the scene's one finger input.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/vehicles/car.h"
#include "game/vehicles/lajiche_controller.h"
#include "game/vehicles/rubbish_box.h"
#include "game/vehicles/saodiche_controller.h"
#include "support/harness.h"

namespace citytrack {

// An angle in degrees read into (-180, 180].
inline float Signed(float z) {
    z = std::fmod(z, 360.0f);
    if (z > 180) z -= 360;
    if (z <= -180) z += 360;
    return z;
}
inline float LocalZ(const engine::GameObject& o) { return Signed(o.transform().localEulerAngles().z); }

struct Track {
    testsupport::Harness h;
    game::SaodicheController* sweeper = nullptr;
    game::LajicheController* truck = nullptr;
    game::Car* car = nullptr;

    explicit Track(testsupport::HarnessOptions options = {}) : h(std::move(options)) {
        EXPECT_TRUE(h.loadScene("test_track_city"));
        sweeper = engine::FindObjectOfType<game::SaodicheController>();
        truck = engine::FindObjectOfType<game::LajicheController>();
        car = truck ? truck->car.get() : nullptr;
        h.step(1.0);  // settle on the roads
        // The root switches logging by its debug flag; the tests read the warnings.
        wasLogging_ = engine::Log::enabled();
        engine::Log::setEnabled(true);
    }
    ~Track() { engine::Log::setEnabled(wasLogging_); }
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;
    bool wasLogging_ = false;
    bool ok() const { return sweeper && truck && car; }

    float sweeperX() const { return sweeper->transform().position().x; }
    float truckX() const { return truck->transform().position().x; }
    // A screen point beside a vehicle, in the sky above its road.
    engine::Vec2 beside(const char* name, float dx) const {
        auto p = h.screenPointOf(name);
        return p ? engine::Vec2{p->x + dx, p->y + 120} : engine::Vec2{};
    }
    // Only one vehicle listens to the finger.
    void onlySweeper() { car->SetTouchInput(false); }
    void onlyTruck() { sweeper->SetInputEnabled(false); }

    // Times (game seconds) at which a clip started since `mark`.
    std::vector<double> plays(const std::string& clip, size_t mark) const {
        std::vector<double> out;
        for (const auto& e : h.events("sound_play", mark))
            if (e["clip"] == clip) out.push_back(e["t"].get<double>());
        return out;
    }
    // Whether a log line containing `part` came since `mark`; and the same, stepping frames.
    bool logged(const std::string& part, size_t mark) const {
        for (const auto& e : h.events("log", mark))
            if (e["text"].get<std::string>().find(part) != std::string::npos) return true;
        return false;
    }
    bool runUntilLogged(const std::string& part, double timeout, size_t mark) {
        return h.runUntil([&] { return logged(part, mark); }, timeout);
    }
    // A flat road under x0..x1 at height y (for the scripted stops far down the street).
    static void Road(float x0, float x1, float y) {
        auto* o = engine::CreateObject("TestRoad");
        o->transform().setPosition({0, y, 0});
        o->addComponent<engine::EdgeCollider2D>()->points = {{x0, 0}, {x1, 0}};
    }
};

}  // namespace citytrack
