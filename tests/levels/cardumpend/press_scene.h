// The scrap-car press scene ("cardumpend") in the harness, with the lookups its tests share:
// the manager, the chooser, the chosen car and its parts, and the times sounds were played.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/levels/cardumpend/scene1_car.h"
#include "game/levels/cardumpend/scene1_end_manager.h"
#include "game/levels/cardumpend/scene1_scroll_platform.h"
#include "support/harness.h"

namespace presstest {

constexpr double kFrame = 1.0 / 60;
constexpr double kToTable = 10.25;  // from the choice to the stripping

struct PressScene : ::testing::Test {
    std::unique_ptr<testsupport::Harness> h;
    testsupport::HarnessOptions options;  // set before SetUp (screenshots need the off-screen target)
    double t0 = 0;                        // when the scene was loaded

    void SetUp() override {
        h.reset();  // one session at a time (tests with a table of scenes call SetUp again)
        h = std::make_unique<testsupport::Harness>(options);
        ASSERT_TRUE(h->loadScene("cardumpend"));
        t0 = engine::Time::time();
        h->frames(1);
        ASSERT_NE(manager(), nullptr);
    }

    game::Scene1EndManager* manager() const { return engine::FindObjectOfType<game::Scene1EndManager>(); }
    game::Scene1ScrollPlatform* platform() const {
        return engine::FindObjectOfType<game::Scene1ScrollPlatform>();
    }
    engine::GameObject* carOf(int k) const {
        char name[16];
        std::snprintf(name, sizeof name, "ScrapCar%02d", k);
        return engine::Find(name);
    }
    game::Scene1Car* record() const {
        engine::GameObject* c = manager()->chosenCar();
        return c ? c->getComponent<game::Scene1Car>() : nullptr;
    }
    // A child of the chosen car by name ("轮子" finds the first wheel not yet handled).
    engine::GameObject* part(const std::string& name) const {
        engine::GameObject* c = manager()->chosenCar();
        return c ? c->transform().find(name) : nullptr;
    }
    // Chooses car k through the manager, as the chooser does, and runs until the stripping starts.
    void chooseAndCarry(int k) {
        engine::GameObject* c = carOf(k);
        ASSERT_NE(c, nullptr);
        manager()->SetChosenCar(*c, k);
        h->step(kToTable + 0.1);
    }
    size_t mark() const { return h->trace().size(); }
    // Game times at which a clip started, recorded since `since`.
    std::vector<double> soundTimes(const std::string& clip, size_t since) const {
        std::vector<double> out;
        for (const auto& e : h->events("sound_play", since))
            if (e["clip"] == clip) out.push_back(e["t"].get<double>());
        return out;
    }
    size_t plays(const std::string& clip, size_t since) const { return soundTimes(clip, since).size(); }
    bool tapPart(const std::string& name) {
        engine::GameObject* p = part(name);
        EXPECT_NE(p, nullptr) << name;
        return p && h->tap(*p);
    }
};

}  // namespace presstest
