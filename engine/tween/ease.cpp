/*
 * Turns a time fraction into progress with closed formulas. evaluate settles both ends first, so
 * the formulas see t strictly between 0 and 1; the Out curves are mostly written in u, the time
 * left.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
// One more than kBack, so the cubic and square terms differ by exactly 1 at the end. InBack at t =
// 0.5 gives about -0.088, a pull below the start.
constexpr float kBack1 = kBack + 1.0f;

// Four parabolas of equal steepness that meet at height 1; the added constants are the low points,
// such as 0.75 at t = 1.5 / 2.75.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::OutQuart:
            return 1.0f - u * u * u * u;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InExpo:
            // Near t = 0 this is about 0.001, not 0; the early return supplies the exact 0.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::InBack:
            return kBack1 * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0f - kBack1 * u * u * u + kBack * u * u;
        case Ease::OutBounce:
            return outBounce(t);
    }
    return t;
}

}  // namespace engine
