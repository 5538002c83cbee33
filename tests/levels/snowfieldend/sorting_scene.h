// The snowfield's end scene loaded from its file in the headless harness, with the moves a child
// makes: the snowball tapped, pieces of rubbish tapped or carried by a finger. World points are
// turned into screen points through the main camera at the moment of the move.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/levels/snowfieldend/scene5_end_manager.h"
#include "game/levels/snowfieldend/scene5_rubbish.h"
#include "support/harness.h"

namespace snowfieldendtest {

using game::Scene5EndManager;
using game::Scene5Rubbish;
using Type = Scene5Rubbish::RubbishType;

// The pieces in the scene's order: 1 bottle, 2 plank, 3 cup, 4 bag, 5 log, 6 jug, 7 tray, 8 sticks, 9 can.
constexpr size_t kBottle = 0, kPlank = 1, kCup = 2, kLog = 4;
inline const engine::Vec3 kOverPlasticBox{15.5f, -3.6f, 0};
inline const engine::Vec3 kOverWoodBox{21.9f, 0.6f, 0};
inline const engine::Vec3 kInTheSky{13, 5.5f, 0};

struct SortingScene {
    testsupport::Harness h;
    Scene5EndManager* m = nullptr;

    SortingScene() {
        EXPECT_TRUE(h.loadScene("snowfieldend"));
        m = engine::FindObjectOfType<Scene5EndManager>();
        EXPECT_NE(m, nullptr);
    }

    Scene5Rubbish& piece(size_t i) const { return *m->lajis.at(i)->getComponent<Scene5Rubbish>(); }
    static engine::Vec2 screen(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::Vec3 at(const Scene5Rubbish& p) { return p.transform().position(); }
    static engine::Vec2 screen(const Scene5Rubbish& p) { return screen(at(p)); }

    // Taps the snowball once it listens, then runs until sorting has begun and the camera has
    // come to rest over the conveyor.
    void toSorting() {
        h.step(6.5);
        ASSERT_TRUE(h.tap("雪球"));
        ASSERT_TRUE(h.runUntil([&] { return m->sortingStarted(); }, 8));
        h.step(2.1);
    }
    // Until piece i is shown and lies on the conveyor.
    void untilShown(size_t i) {
        ASSERT_TRUE(h.runUntil([&] { return m->lajis.at(i)->activeInHierarchy(); }, 25));
        h.step(0.6);
    }
    // Finger down on the piece, along the line for half a second, up over `to`.
    void carry(Scene5Rubbish& p, engine::Vec3 to, int finger = 0) {
        h.drag(screen(p), screen(to), 0.5, finger);
    }
};

}  // namespace snowfieldendtest
