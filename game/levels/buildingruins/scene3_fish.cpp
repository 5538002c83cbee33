/*
 * Lets a fish wander by easing its position toward a random target and drawing a new one when it
 * comes within 1 unit in x. Update does the movement, the PickTarget overloads choose the next
 * point, and the visibility callbacks set offScreen, which decides between them. lastTargetX and
 * dir carry the last target and heading from one pick to the next, so both overloads must update
 * them along with the target.
 */
#include "game/levels/buildingruins/scene3_fish.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/tween/tweens.h"

namespace game {

void Scene3Fish::Start() { StartRoutine(IE_Begin()); }

engine::Routine Scene3Fish::IE_Begin() {
    // Gives the first pick something to compare with; 0 in lastTargetX counts as no earlier
    // target.
    lastTargetX = transform().position().x;
    co_await engine::WaitForFixedUpdate{};
    PickTarget(randomRate);
}

float Scene3Fish::SmoothDamp(float from, float to, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = from - to;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = to + (change + temp) * e;
    // True when the step has crossed the target in either direction: going from 0 to 10 with out
    // 10.2, or from 10 to 0 with out -0.1.
    if ((to - from > 0) == (out > to)) {  // passed the target: stop on it
        out = to;
        speed = 0;
    }
    return out;
}

void Scene3Fish::Update() {
    const engine::Vec3 p = transform().position();
    if (std::fabs(target.x - p.x) < 1) {
        if (offScreen)
            PickTarget(randomRate);
        else
            PickTarget(randomRate, true);
    }
    const float dt = engine::Time::deltaTime();
    const float x = SmoothDamp(p.x, target.x, velocity.x, smoothTime, dt);
    const float y = SmoothDamp(p.y, target.y, velocity.y, smoothTime, dt);
    transform().setPosition({x, y, 0});
}

// A point within `range` around `from`, drawn again until it lies in [lo, hi]; after kMaxRedraws
// draws (a fish far outside its area, or an area given the wrong way round) it is clamped instead.
float Scene3Fish::Draw(float from, float lo, float hi, float range) const {
    for (int i = 0; i < kMaxRedraws; ++i) {
        // Centred on `from`: with range 30 and from 5, the draw lies between -10 and 20.
        const float v = from + engine::Random::value() * range - range / 2;
        if (v >= lo && v <= hi) return v;
    }
    return lo <= hi ? std::clamp(from, lo, hi) : lo;
}

void Scene3Fish::Draw(float range, float& x, float& y) const {
    const engine::Vec3 p = transform().position();
    x = Draw(p.x, activeSize.x, activeSize.z, range);
    y = Draw(p.y, activeSize.y, activeSize.w, range);
}

void Scene3Fish::PickTarget(float range) {
    float x, y;
    Draw(range, x, y);
    if (lastTargetX != 0) {
        if (x > lastTargetX && dir < 0)
            engine::tween::scaleX(gameObject(), forwordDirScaleX, kTurnTime);
        else if (x < lastTargetX && dir > 0)
            engine::tween::scaleX(gameObject(), -forwordDirScaleX, kTurnTime);
    }
    dir = x - lastTargetX;
    target = {x, y, 0};
    lastTargetX = x;
}

void Scene3Fish::PickTarget(float range, bool keepDirection) {
    float x, y;
    Draw(range, x, y);
    const bool reverses = (x > lastTargetX && dir < 0) || (x < lastTargetX && dir > 0);
    // A target that would turn the fish in view is dropped and the old one kept. The fish is still
    // within 1 unit of it, so Update draws again next frame.
    if (lastTargetX != 0 && keepDirection && reverses) return;
    dir = x - lastTargetX;
    target = {x, y, 0};
    lastTargetX = x;
}

namespace {
const engine::Registrar<Scene3Fish> reg("Scene3Fish", [](auto& t) {
    t.field("activeSize", &Scene3Fish::activeSize)
        .field("randomRate", &Scene3Fish::randomRate)
        .field("smoothTime", &Scene3Fish::smoothTime)
        .field("forwordDirScaleX", &Scene3Fish::forwordDirScaleX)
        .field("dir", &Scene3Fish::dir);
});
}  // namespace

}  // namespace game
