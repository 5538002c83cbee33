// The sorting hall loaded from its file in the headless harness, with the moves a child makes:
// a finger put on a piece and slid to a point, in screen pixels projected through the main
// camera at the moment of the move. Pieces are picked from the manager's list by kind.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "game/levels/businesszoneend/scene2_end_manager.h"
#include "game/levels/businesszoneend/scene2_rubbish.h"
#include "support/harness.h"

namespace sortingtest {

using game::RubbishType;
using game::Scene2EndManager;
using game::Scene2Rubbish;

constexpr double kTouchOn = 15.05;  // the camera has come down to the belts
inline const engine::Vec3 kFoodBoxAt{3.45f, -13.6f, 0};
inline const engine::Vec3 kPlasticBoxAt{13.16f, -13.6f, 0};
inline const engine::Vec3 kBetweenBelts{7, -10.4f, 0};  // over no box

struct Hall {
    testsupport::Harness h;
    Scene2EndManager* m = nullptr;

    explicit Hall(testsupport::HarnessOptions o = {}) : h(std::move(o)) {
        EXPECT_TRUE(h.loadScene("businesszoneend"));
        m = engine::FindObjectOfType<Scene2EndManager>();
        EXPECT_NE(m, nullptr);
    }
    double now() const { return engine::Time::time(); }
    size_t mark() { return h.trace().size(); }

    static engine::Vec2 screen(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::Vec3 at(const engine::GameObject& o) { return o.transform().position(); }
    static Scene2Rubbish& rubbish(engine::GameObject& o) { return *o.getComponent<Scene2Rubbish>(); }

    void toTouch() {
        ASSERT_TRUE(h.runUntil([&] { return m->touchEnabled(); }, kTouchOn + 1));
    }
    // Runs until every piece of that type still to sort lies on the belts in reach (or 40 s).
    void untilInReach(RubbishType type) {
        h.runUntil([&] { return piece(type) != nullptr; }, 40);
    }
    // A piece of that type still to sort, in the drag rectangle and resting low enough to be seen.
    engine::GameObject* piece(RubbishType type) const {
        for (auto& p : m->lajidui) {
            if (!p || p->name() != Scene2Rubbish::kUnsortedName) continue;
            auto& r = rubbish(*p);
            if (r.m_rubbishType != type || r.isPressed) continue;
            const engine::Vec3 w = at(*p);
            if (w.y < -7 && w.y > -12.5f && w.x > 0 && w.x < 12) return p.get();
        }
        return nullptr;
    }
    // Finger down on the piece, a slide of half a second to `to`, a few fixed steps held there.
    void carry(engine::GameObject& piece, engine::Vec3 to, int finger = 0) {
        h.down(screen(at(piece)), finger);
        h.frames(1);
        const engine::Vec2 from = screen(at(piece)), end = screen(to);
        for (int i = 1; i <= 30; ++i) {
            h.move(from + (end - from) * (static_cast<float>(i) / 30), finger);
            h.frames(1);
        }
        h.step(0.1);
        h.up(finger);
        h.frames(1);
    }
    std::vector<double> soundTimes(const std::string& clip, size_t since = 0) const {
        std::vector<double> out;
        for (const auto& e : h.events("sound_play", since))
            if (e["clip"] == clip) out.push_back(e["t"].get<double>());
        return out;
    }
    double firstTime(const std::string& event, const engine::Json& fields, size_t since = 0) const {
        return h.trace().firstTime(event, fields, since);
    }
};

}  // namespace sortingtest
