/*
 * Compares each listed easing curve with values worked out independently, then checks which curve
 * a real tween follows by default, with a named ease and with a custom function. The first test
 * calls evaluate directly. The second moves objects through a TweenWorld and reads their positions
 * halfway, where the three curves are far apart.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include "tween_world.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float at25, at50;  // reference values at t = 0.25 and 0.5 (t = 0 -> 0 and t = 1 -> 1 for all)
};

// Worked out from the closed forms (back: s = 1.70158; bounce: 7.5625, 2.75).
const EaseCase kEases[] = {
    {Ease::Linear, "linear", 0.25f, 0.5f},
    {Ease::InQuad, "in-quad", 0.0625f, 0.25f},
    {Ease::OutQuad, "out-quad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "in-out-quad", 0.125f, 0.5f},
    {Ease::InCubic, "in-cubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "out-cubic", 0.578125f, 0.875f},
    {Ease::OutQuart, "out-quart", 0.68359375f, 0.9375f},
    {Ease::InQuint, "in-quint", 0.0009765625f, 0.03125f},
    {Ease::InSine, "in-sine", 0.0761205f, 0.2928932f},
    {Ease::OutSine, "out-sine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "in-out-sine", 0.1464466f, 0.5f},
    {Ease::InExpo, "in-expo", 0.0055243f, 0.03125f},
    {Ease::InBack, "in-back", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "out-back", 0.8174097f, 1.0876975f},
    {Ease::OutBounce, "out-bounce", 0.4726563f, 0.765625f},
};

TEST(TweenEase, EveryNamedEaseMatchesItsReferenceValues) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The ends must be exact, not just close, so that a tween starts and finishes precisely on
        // its values.
        EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f);
        // Values may leave the 0 to 1 range: in-back gives 0.0625 * (2.70158 * 0.25 - 1.70158),
        // about -0.0641.
        EXPECT_NEAR(evaluate(c.ease, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(evaluate(c.ease, 0.5f), c.at50, 1e-5f);
        EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f);
    }
}

TEST(TweenEase, TweensUseOutQuadUnlessTheHandleSaysOtherwise) {
    test::TweenWorld w;
    auto* plain = CreateObject("plain");
    auto* linear = CreateObject("linear");
    auto* curved = CreateObject("curved");
    tween::moveX(*plain, 1, 1);
    // Options set on the returned handle before the first update take effect.
    tween::moveX(*linear, 1, 1).ease(Ease::Linear);
    tween::moveX(*curved, 1, 1).ease([](float t) { return t * t * t; });
    // Thirty frames are half of the one-second tweens, so the expected positions are 1 - 0.5 * 0.5
    // = 0.75, 0.5 and 0.5 cubed = 0.125.
    w.frames(30);
    EXPECT_NEAR(test::x(plain), 0.75f, 1e-4f);
    EXPECT_NEAR(test::x(linear), 0.5f, 1e-4f);
    EXPECT_NEAR(test::x(curved), 0.125f, 1e-4f);
}

}  // namespace
}  // namespace engine
