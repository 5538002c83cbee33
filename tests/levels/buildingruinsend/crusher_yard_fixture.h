// The crusher yard loaded from its scene file in the headless harness, with the moves a child
// makes: a block tapped, parts pressed, dragged and let go. World points are turned into screen
// points through the main camera at the moment of the move (the camera pans).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/levels/buildingruinsend/scene3_end_manager.h"
#include "game/levels/buildingruinsend/scene3_part_controller.h"
#include "support/harness.h"

namespace yardtest {

using game::Scene3EndManager;
using game::Scene3PartController;
constexpr double kFrame = 1.0 / 60;
constexpr double kTapsFrom = 8.3;    // the intro's waits, plus one physics step
constexpr double kPartsLoose = 7.0;  // from the tap until the block has fallen apart

struct Yard {
    testsupport::Harness h;
    Scene3EndManager* m = nullptr;

    explicit Yard(testsupport::HarnessOptions o = {}) : h(std::move(o)) {
        EXPECT_TRUE(h.loadScene("buildingruinsend"));
        m = engine::FindObjectOfType<Scene3EndManager>();
        EXPECT_NE(m, nullptr);
    }

    double now() const { return engine::Time::timeSinceSceneLoad(); }
    static engine::Vec2 screen(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    static float cameraX() { return engine::Camera::main()->transform().position().x; }
    engine::GameObject& block(const std::string& name) const {
        engine::GameObject* b = engine::Find(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // The block's parts still waiting to be sorted.
    static std::vector<Scene3PartController*> waiting(engine::GameObject& block) {
        std::vector<Scene3PartController*> out;
        for (auto& c : block.children())
            if (c->name() == Scene3PartController::kWaitingName)
                out.push_back(c->getComponent<Scene3PartController>());
        return out;
    }
    static engine::Rigidbody2D* body(const engine::GameObject& o) {
        return o.getComponent<engine::Rigidbody2D>();
    }

    void toTaps() {
        ASSERT_TRUE(h.runUntil([&] { return m->tapEnabled; }, 10));
    }
    // Taps the block and waits until its parts are loose on the belt.
    void breakBlock(const std::string& name) {
        ASSERT_TRUE(h.tap(block(name)));
        ASSERT_EQ(m->currentPiece.get(), &block(name));
        h.step(kPartsLoose + 0.1);
    }
    // Taps every waiting part of the block until none is left; the cycle then ends.
    void sortAll(engine::GameObject& b) {
        for (int guard = 0; guard < 40 && !waiting(b).empty(); ++guard) {
            for (auto* p : waiting(b))
                if (!p->isDraging) h.tap(p->gameObject());
            h.step(0.2);
        }
        ASSERT_TRUE(waiting(b).empty());
    }
    int count(const std::string& event, const engine::Json& fields, size_t since = 0) {
        return static_cast<int>(h.trace().count(event, fields, since));
    }
};

}  // namespace yardtest
