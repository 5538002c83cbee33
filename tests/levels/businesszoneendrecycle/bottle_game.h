// The bottle recycling game loaded from its file in the headless harness, with the moves a child
// makes: holding the push and fire buttons, tapping and swiping the injectors, in screen pixels of
// the moment. Helpers run the game to the start of a stage the way a child would get there.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/levels/businesszoneendrecycle/business_zone_recycyle_manager.h"
#include "game/levels/businesszoneendrecycle/model_controller.h"
#include "support/harness.h"

namespace bottletest {

using game::BusinessZoneRecycyleManager;
using game::ModelController;

struct BottleGame {
    testsupport::Harness h;
    BusinessZoneRecycyleManager* m = nullptr;
    ModelController* machine = nullptr;

    explicit BottleGame(testsupport::HarnessOptions o = {}) : h(std::move(o)) {
        EXPECT_TRUE(h.loadScene("businesszoneendrecycle"));
        m = engine::FindObjectOfType<BusinessZoneRecycyleManager>();
        machine = engine::FindObjectOfType<ModelController>();
        EXPECT_TRUE(m && machine);
    }
    double now() const { return engine::Time::time(); }
    size_t mark() { return h.trace().size(); }
    engine::Vec2 point(const std::string& name) const {
        auto p = h.screenPointOf(name);
        EXPECT_TRUE(p.has_value()) << name;
        return p.value_or(engine::Vec2{});
    }
    static engine::Vec3 at(const engine::GameObject& o) { return o.transform().position(); }

    void toPushStage() {
        ASSERT_TRUE(h.runUntil([&] { return m->pushHandlersOn(); }, 20));
    }
    // Holds the push button until the fire stage opens.
    void pushAll() {
        toPushStage();
        h.down(point("PushBtn"));
        ASSERT_TRUE(h.runUntil([&] { return m->fireHandlersOn(); }, 60)) << "pieces never reached the pot";
        h.up();
        h.frames(1);
    }
    void toHeat() {
        pushAll();
        ASSERT_TRUE(h.runUntil([&] { return m->heatStarted(); }, 3));
        h.frames(1);
    }
    // The fire held long enough, and on until the injectors listen.
    void toInjectors() {
        toHeat();
        h.hold(point("FireBtn"), 1.5);
        ASSERT_TRUE(h.runUntil([&] { return m->injectorHandlersOn(); }, 30));
    }
    std::vector<double> soundTimes(const std::string& clip, size_t since = 0) const {
        std::vector<double> out;
        for (const auto& e : h.events("sound_play", since))
            if (e["clip"] == clip) out.push_back(e["t"].get<double>());
        return out;
    }
    double logTime(const std::string& text, size_t since = 0) const {
        for (const auto& e : h.events("log", since))
            if (e.value("text", "") == text) return e["t"].get<double>();
        return -1;
    }
};

}  // namespace bottletest
