// The steel works loaded from its scene file in the headless harness, with the moves a child
// makes: a part carried by a finger, the lid pulled or tapped, the cut button pressed.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/levels/buildingruinsendrecycle/building_ruin_recycle_manager.h"
#include "game/levels/buildingruinsendrecycle/steel_part.h"
#include "support/harness.h"

namespace steeltest {

using game::BuildingRuinRecycleManager;
using game::SteelPart;
inline const engine::Vec3 kOverPot{-15.5f, -0.6f, 0};
inline const engine::Vec3 kBesideHeap{-20, 2, 0};

struct Works {
    testsupport::Harness h;
    BuildingRuinRecycleManager* m = nullptr;

    explicit Works(testsupport::HarnessOptions o = {}) : h(std::move(o)) {
        EXPECT_TRUE(h.loadScene("buildingruinsendrecycle"));
        m = engine::FindObjectOfType<BuildingRuinRecycleManager>();
        EXPECT_NE(m, nullptr);
        h.frames(2);
    }
    double now() const { return engine::Time::timeSinceSceneLoad(); }
    static engine::Vec2 screen(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    SteelPart& part(size_t i) const { return *m->steelParts.at(i); }
    static engine::Rigidbody2D* body(const SteelPart& p) {
        return p.gameObject().getComponent<engine::Rigidbody2D>();
    }
    // Finger down on the part, moved along to `to` over 12 frames, held, lifted.
    void carry(SteelPart& p, engine::Vec3 to, int finger = 0, bool lift = true) {
        const engine::Vec3 from = p.transform().position();
        h.down(screen(from), finger);
        for (int i = 1; i <= 12; ++i) {
            h.move(screen(from + (to - from) * (i / 12.0f)), finger);
            h.frames(1);
        }
        h.step(0.2);
        if (lift) {
            h.up(finger);
            h.frames(2);
        }
    }
    void allPartsIn() {
        for (size_t i = 0; i < m->steelParts.size(); ++i) {
            carry(part(i), kOverPot);
            ASSERT_TRUE(part(i).gameObject().compareTag("Untagged")) << i;
        }
    }
    engine::GameObject& lid() const { return *engine::Find("PotLid"); }
    // Through the melt and the casting, with the lid tapped: until the cut button listens.
    void toCutting() {
        allPartsIn();
        h.step(0.1);
        ASSERT_TRUE(h.tap(lid()));
        ASSERT_TRUE(h.runUntil([&] { return m->cutButtonArmed(); }, 30));
    }
};

}  // namespace steeltest
