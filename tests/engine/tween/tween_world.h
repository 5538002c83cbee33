// A runtime with the tween system and a frame stepper, for the tween tests.
#pragma once
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/tween/install.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;

struct TweenWorld {
    Runtime rt;
    TweenWorld() { installTweens(rt); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    TweenSystem& tweens() { return *rt.subsystem<TweenSystem>(); }
};

inline float x(GameObject* o) { return o->transform().position().x; }

}  // namespace engine::test
