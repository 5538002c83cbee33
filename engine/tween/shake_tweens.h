// Shakes and punches: offsets around the value the tween starts from, ending exactly there.
#pragma once
#include "engine/core/game_object.h"
#include "engine/tween/tween_handle.h"

namespace engine {

struct ShakeOptions {
    int vibrato = 10;       // direction changes per second (at least two over the shake)
    float randomness = 90;  // degrees each new direction may stray from the opposite one, 0..180
    bool snapping = false;  // offsets rounded to whole units
    bool fadeOut = true;    // strength falls to 0 over the shake
};

namespace tween {

// Local position; a scalar strength shakes x and y. Each offset component stays within strength.
TweenHandle shakePosition(GameObject& obj, float duration, Vec3 strength, ShakeOptions opts = {});
TweenHandle shakePosition(GameObject& obj, float duration, float strength = 1, ShakeOptions opts = {});
// Local Euler angles (degrees); a scalar strength shakes z only.
TweenHandle shakeRotation(GameObject& obj, float duration, Vec3 strength, ShakeOptions opts = {});
TweenHandle shakeRotation(GameObject& obj, float duration, float strength = 90, ShakeOptions opts = {});
// Local scale springs out by `punch` and back, with `vibrato` swings per second; elasticity in
// [0, 1] scales the swings below the rest value.
TweenHandle punchScale(GameObject& obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace tween
}  // namespace engine
