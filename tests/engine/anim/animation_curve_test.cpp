/*
 * Checks curve evaluation in the three interpolation modes and the JSON form of curves, by
 * reading, writing and reading again.
 */
#include "engine/anim/animation_curve.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AnimationCurve, InterpolationTable) {
    const std::vector<std::pair<float, float>> points{{0, 0}, {1, 1}, {2, 0}};
    struct Case {
        CurveInterpolation mode;
        float t, value;
    };
    // Before the first key and after the last, the end values hold. Constant keeps a key's value
    // until the next key is reached, so 0.99 still gives 0. Smooth at 0.25 is 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625.
    const Case cases[] = {
        {CurveInterpolation::Linear, -1, 0},
        {CurveInterpolation::Linear, 0.25f, 0.25f},
        {CurveInterpolation::Linear, 1.5f, 0.5f},
        {CurveInterpolation::Linear, 3, 0},
        {CurveInterpolation::Constant, 0.99f, 0},
        {CurveInterpolation::Constant, 1, 1},
        {CurveInterpolation::Constant, 1.5f, 1},
        {CurveInterpolation::Smooth, 0.5f, 0.5f},
        {CurveInterpolation::Smooth, 0.25f, 0.15625f},  // flat start: slower than linear
        {CurveInterpolation::Smooth, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.mode)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(AnimationCurve::fromPoints(points, c.mode).evaluate(c.t), c.value, 1e-5);
    }
}

TEST(AnimationCurve, ReadsBothKeyFormsAndRejectsBadOnes) {
    AnimationCurve a = readCurve(Json::parse(R"({ "interpolation": "constant", "keys": [[0, 2], [1, 5]] })"));
    EXPECT_EQ(a.evaluate(0.5f), 2);
    AnimationCurve b = readCurve(
        Json::parse(R"([ { "time": 0, "value": 0, "out": 0 }, { "time": 1, "value": 1, "in": 3 } ])"));
    // Equality covers the tangents too, so "out" and "in" must survive writing.
    EXPECT_EQ(readCurve(writeCurve(b)), b);
    EXPECT_EQ(readCurve(writeCurve(a)).evaluate(0.5f), 2);  // the step survives a round trip
    // In order: keys that are no list, a key without a value, both key forms mixed, an unknown
    // interpolation.
    for (const char* bad : {R"({ "keys": 3 })", R"([[0]])", R"([[0, 1], { "time": 1, "value": 2 }])",
                            R"({ "interpolation": "cubic", "keys": [] })"})
        EXPECT_THROW(readCurve(Json::parse(bad)), FieldError) << bad;
}
