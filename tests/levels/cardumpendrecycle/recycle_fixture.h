// The tyre recycling scene loaded from its file in the headless harness, with the moves a child
// makes: tyres dragged by a finger, the lid tapped or pulled. Positions are world points turned
// into screen points through the main camera at the moment of the move (the camera pans).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/levels/cardumpendrecycle/car_dump_recycle_manager.h"
#include "support/harness.h"

namespace recycletest {

using game::CarDumpRecycleManager;

inline const engine::Vec3 kOverMixer{4.5f, 1.2f, 0};
inline const engine::Vec3 kBelowMixer{4.5f, -2.2f, 0};
inline const engine::Vec3 kNowhere{0.6f, 1.0f, 0};  // between the conveyor and the mixer
inline const char* const kTyres[] = {"轮胎1", "轮胎2", "轮胎3"};
constexpr double kFrame = 1.0 / 60;

struct Recycle {
    testsupport::Harness h;
    CarDumpRecycleManager* m = nullptr;

    explicit Recycle(testsupport::HarnessOptions o = {}) : h(std::move(o)) {
        EXPECT_TRUE(h.loadScene("cardumpendrecycle"));
        m = engine::FindObjectOfType<CarDumpRecycleManager>();
        EXPECT_NE(m, nullptr);
    }

    engine::GameObject& tyre(int i) const { return *m->brokenWheels.at(static_cast<size_t>(i)); }
    engine::GameObject* named(const std::string& n) const { return engine::Find(n); }
    std::vector<engine::GameObject*> pieces() const {
        std::vector<engine::GameObject*> out;
        for (auto& t : m->brokenWheels)
            for (auto& c : t->children()) out.push_back(c.get());
        return out;
    }
    static engine::Vec2 screen(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::Vec2 screen(const engine::GameObject& o) { return screen(o.transform().position()); }
    double now() const { return engine::Time::time(); }

    // Until the tyre handlers are on (about 5 s after the start).
    void toTyreStage() {
        ASSERT_TRUE(h.runUntil([&] { return m->tyreHandlersOn(); }, 8));
    }
    // Until a pick is allowed again after the last drop into the mixer.
    void pastCoolDown() {
        ASSERT_TRUE(h.runUntil([&] { return now() - m->lastDropTime > m->dragTireInterval + 0.05; }, 5));
    }
    // Finger down on the tyre, moves along the line for half a second, up over `to`.
    void carry(engine::GameObject& t, engine::Vec3 to, int finger = 0) {
        h.drag(screen(t), screen(to), 0.5, finger);
        h.frames(2);
    }
    static bool hasGravity(const engine::GameObject& t) {
        auto* b = t.getComponent<engine::Rigidbody2D>();
        return b && b->gravityScale == 1;
    }
    static bool collidersOn(const engine::GameObject& t) {
        for (auto* c : t.getComponents<engine::Collider2D>())
            if (!c->enabled()) return false;
        return true;
    }
    // All three tyres into the mixer, one after the other, as a child would.
    void allTyresIn() {
        toTyreStage();
        for (int i = 0; i < 3; ++i) {
            pastCoolDown();
            carry(tyre(i), kOverMixer);
            ASSERT_TRUE(tyre(i).compareTag("Untagged")) << kTyres[i];
        }
    }
    void toLidStage() {
        allTyresIn();
        ASSERT_TRUE(h.runUntil([&] { return m->lidHandlersOn(); }, 40)) << "pieces never all wet";
    }
    int count(const std::string& event, const engine::Json& fields, size_t since = 0) const {
        int n = 0;
        for (const auto& e : h.events(event, since)) {
            bool match = true;
            for (auto& [k, v] : fields.items())
                if (!e.contains(k) || e[k] != v) match = false;
            n += match;
        }
        return n;
    }
    double firstTime(const std::string& event, const engine::Json& fields, size_t since = 0) const {
        return h.trace().firstTime(event, fields, since);
    }
};

}  // namespace recycletest
