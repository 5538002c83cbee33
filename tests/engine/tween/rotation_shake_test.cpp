/*
 * Checks rotation tweens by the angle they really travel, and shakes by how far they stray from
 * rest. Final angles alone can't tell a full turn from none, so the rotation table adds up the
 * signed change of each frame. The shake table pairs a function that starts the tween with one
 * that reads the shaken value, so one loop can check position, rotation and scale. That loop tests
 * the bound on each frame, then the peak, the fade and the return to rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/random.h"
#include "tween_world.h"

namespace engine {
namespace {

using test::TweenWorld;

struct TurnCase {
    const char* name;
    float startZ;
    float amount;
    bool relative;
    RotateMode mode;
    float totalTurn;  // degrees actually turned, summed frame by frame
};

TEST(TweenRotation, TurnsTheWayAndTheAmountAsked) {
    // A relative turn keeps its full amount even in Fast mode. An absolute Fast turn takes the
    // short way, 350 to 90 being +100, and at exactly half a turn the sign of the target decides,
    // so 90 to -90 goes -180. Beyond360 goes to the number as given: from 10 to -720 is -730.
    const TurnCase cases[] = {
        {"relative -360", 0, -360, true, RotateMode::Fast, -360},
        {"relative -720", 0, -720, true, RotateMode::Fast, -720},
        {"relative -1080", 30, -1080, true, RotateMode::Fast, -1080},
        {"beyond 360 to 1080", 0, 1080, false, RotateMode::Beyond360, 1080},
        {"beyond 360 to -720 from 10", 10, -720, false, RotateMode::Beyond360, -730},
        {"fast 350 -> 90 turns +100", 350, 90, false, RotateMode::Fast, 100},
        {"fast 10 -> 350 turns -20", 10, 350, false, RotateMode::Fast, -20},
        {"fast exact -180 turns negative", 0, -180, false, RotateMode::Fast, -180},
        {"fast exact 180 turns positive", 0, 180, false, RotateMode::Fast, 180},
        {"fast 90 -> -90 follows the target's sign", 90, -90, false, RotateMode::Fast, -180},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        auto* obj = CreateObject("wheel");
        obj->transform().setEulerAngles({0, 0, c.startZ});
        // 1.3 s is 78 frames, so frame 39 is half way and the 80 frames below run just past the
        // end.
        tween::rotateZ(*obj, c.amount, 1.3f, c.mode).relative(c.relative).ease(Ease::Linear);
        float turned = 0, prev = obj->transform().angleZ();
        for (int f = 1; f <= 80; ++f) {
            w.frames(1);
            const float now = obj->transform().angleZ();
            turned += deltaAngle(prev, now);  // at most ~14 degrees a frame: never ambiguous
            prev = now;
            if (f == 39 && c.amount == -360) {
                EXPECT_NEAR(deltaAngle(now, 180), 0, 0.01f);  // half way
            }
        }
        EXPECT_NEAR(turned, c.totalTurn, 0.05f);
        // Compares directions modulo 360, so 350 + 100 = 450 matches a reading of 90. The sum
        // above proves the path, this proves the resting place.
        EXPECT_NEAR(deltaAngle(obj->transform().angleZ(), c.startZ + c.totalTurn), 0, 0.01f);
    }
}

TEST(TweenRotation, VectorAndLocalRotations) {
    TweenWorld w;
    auto* parent = CreateObject("arm");
    parent->transform().setEulerAngles({0, 0, 90});
    auto* hand = CreateObject("hand", parent);
    // Space::Self aims at the local angle, so under a parent turned by 90 the hand ends at 45
    // locally and 135 in the world.
    tween::rotate(*hand, {0, 0, 45}, 0.5f, RotateMode::Fast, Space::Self);
    auto* flag = CreateObject("flag");
    tween::rotate(*flag, {0, 180, -30}, 0.5f, RotateMode::Beyond360);
    w.frames(31);
    EXPECT_NEAR(hand->transform().localEulerAngles().z, 45, 0.01f);
    EXPECT_NEAR(hand->transform().angleZ(), 135, 0.01f);
    const Quat want = Quat::euler(0, 180, -30), got = flag->transform().rotation();
    // q and -q are the same rotation, so the absolute dot product is compared with 1 and not the
    // components one by one.
    EXPECT_NEAR(std::fabs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 1, 1e-4f);
}

struct ShakeCase {
    const char* name;
    std::function<TweenHandle(GameObject&)> start;
    std::function<Vec3(GameObject&)> read;  // the shaken value
    float duration;
    // A 0 here also asserts that the axis stays still, as z does in the position cases.
    Vec3 bound;  // |offset| per component never exceeds this
    bool fades;
    bool snapped;
};

Vec3 localPos(GameObject& o) { return o.transform().localPosition(); }
Vec3 localEuler(GameObject& o) {
    Vec3 e = o.transform().localEulerAngles();
    // Brings angles into a signed range, so that a swing just below zero doesn't count as an
    // offset of nearly 360 from rest.
    return {signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)};
}
Vec3 localScale(GameObject& o) { return o.transform().localScale(); }

TEST(TweenShake, StaysWithinItsStrengthAndEndsAtTheStart) {
    // A single strength shakes position on x and y alone and rotation on z alone, hence bounds
    // such as {2, 2, 0} and {0, 0, 30}; a vector strength gives each axis its own limit.
    const ShakeCase cases[] = {
        {"position, vector strength, fade-out",
         [](GameObject& o) {
             return tween::shakePosition(o, 1, Vec3{1, 0.5f, 0});
         },
         localPos,
         1,
         {1, 0.5f, 0},
         true,
         false},
        {"position, no fade, low vibrato",
         [](GameObject& o) { return tween::shakePosition(o, 1, 2, {.vibrato = 4, .fadeOut = false}); },
         localPos,
         1,
         {2, 2, 0},
         false,
         false},
        {"position, snapping",
         [](GameObject& o) { return tween::shakePosition(o, 1, 3, {.snapping = true}); },
         localPos,
         1,
         {3, 3, 0},
         true,
         true},
        {"rotation, z",
         [](GameObject& o) { return tween::shakeRotation(o, 0.8f, 30); },
         localEuler,
         0.8f,
         {0, 0, 30},
         true,
         false},
        {"punch scale",
         [](GameObject& o) {
             return tween::punchScale(o, {0.5f, 0.5f, 0}, 0.6f);
         },
         localScale,
         0.6f,
         {0.5f, 0.5f, 0},
         true,
         false},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        // Seeded anew for each case, so the results don't depend on the cases that ran before.
        Random::seed(7);
        auto* obj = CreateObject("truck");
        // Off the whole numbers on purpose for the snapping case: the offset is what must be
        // whole, not the position. 2.25 is exact in binary, so the subtraction leaves no rounding
        // error for the equality check below.
        obj->transform().setLocalPosition({2.25f, 3, 0});
        obj->transform().setLocalEulerAngles({0, 0, 40});
        obj->transform().setLocalScale({1.5f, 1.5f, 1});
        const Vec3 rest = c.read(*obj);
        auto h = c.start(*obj);
        float peak = 0, latePeak = 0;
        const int frames = 70;
        // Stops as soon as the tween ends; the longest case needs 60 frames, and running out of
        // the 70 is caught by the isActive check after the loop.
        for (int f = 1; f <= frames && h.isActive(); ++f) {
            w.frames(1);
            const Vec3 off = c.read(*obj) - rest;
            SCOPED_TRACE(f);
            ASSERT_LE(std::fabs(off.x), c.bound.x + 1e-4f);
            ASSERT_LE(std::fabs(off.y), c.bound.y + 1e-4f);
            ASSERT_LE(std::fabs(off.z), c.bound.z + 1e-3f);
            if (c.snapped) {
                ASSERT_EQ(off.x, std::round(off.x));
            }
            const float size = std::max({std::fabs(off.x), std::fabs(off.y), std::fabs(off.z)});
            peak = std::max(peak, size);
            // For 1 s this starts after frame 48, for 0.6 s after 28.8, that is at frame 29.
            if (f > 0.8f * c.duration * 60) latePeak = std::max(latePeak, size);  // the last fifth
        }
        EXPECT_FALSE(h.isActive());
        const float biggest = std::max({c.bound.x, c.bound.y, c.bound.z});
        // Without a lower limit a shake that never moved would pass the bounds above.
        EXPECT_GT(peak, 0.3f * biggest);  // it really moved
        if (c.fades) {
            EXPECT_LT(latePeak, 0.2f * biggest);
        }
        // Read after the last write, so a shake without fade-out must also return to rest.
        const Vec3 end = c.read(*obj) - rest;
        EXPECT_NEAR(end.x, 0, 1e-4f);
        EXPECT_NEAR(end.y, 0, 1e-4f);
        EXPECT_NEAR(end.z, 0, 1e-3f);
    }
}

}  // namespace
}  // namespace engine
