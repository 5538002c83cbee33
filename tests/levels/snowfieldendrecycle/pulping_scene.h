// The paper-pulping scene loaded from its file in the headless harness, with synthetic drag
// updates around a screen point (the way the drag recogniser reports a finger circling it).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/levels/snowfieldendrecycle/snowfield_end_recycle_manager.h"
#include "support/harness.h"

namespace pulpingtest {

using game::SnowfieldEndRecycleManager;

struct PulpingScene {
    testsupport::Harness h;
    SnowfieldEndRecycleManager* m = nullptr;

    PulpingScene() {
        EXPECT_TRUE(h.loadScene("snowfieldendrecycle"));
        m = engine::FindObjectOfType<SnowfieldEndRecycleManager>();
        EXPECT_NE(m, nullptr);
    }
    static engine::Vec2 screenOf(const engine::GameObject& o) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(o.transform().position());
        return {s.x, s.y};
    }
    // A point `radius` pixels from `centre` at `deg` degrees (anticlockwise from the right, y up).
    static engine::Vec2 around(engine::Vec2 centre, float radius, float deg) {
        const float r = deg * 3.14159265f / 180;
        return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
    }
    static engine::DragEvent drag(engine::GesturePhase phase, engine::Vec2 at,
                                  engine::GameObject* start = nullptr) {
        engine::DragEvent e;
        e.phase = phase;
        e.position = at;
        e.startPicked = engine::Handle<engine::GameObject>(start);
        return e;
    }
    engine::GameObject& paddle() const { return *m->stirFan; }
    float paddleAngle() const { return paddle().transform().localEulerAngles().z; }
    // Stirs clockwise on screen by `degrees` in 10° updates around the paddle (one first update).
    void stirClockwise(float degrees) {
        const engine::Vec2 c = screenOf(paddle());
        float a = 90;
        m->OnStirDrag(drag(engine::GesturePhase::Updated, around(c, 150, a)));
        for (float done = 0; done < degrees; done += 10) {
            a -= 10;
            m->OnStirDrag(drag(engine::GesturePhase::Updated, around(c, 150, a)));
        }
    }
    // Until the winding phase has begun (the spool wheel listens).
    void toWinding() {
        h.step(5);
        stirClockwise(1080);
        ASSERT_TRUE(h.runUntil([&] { return m->outflowStep() == 7; }, 25));
        h.frames(1);
    }
};

}  // namespace pulpingtest
