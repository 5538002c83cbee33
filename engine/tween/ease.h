// Easing curves: map a tween's time fraction t in [0, 1] to a progress value. Every library tween
// that names no ease uses Ease::OutQuad.
#pragma once
#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    OutQuart,
    InQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    InBack,
    OutBack,
    OutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom shape, evaluated at t in [0, 1] (an animation-curve asset adapts to this).
using EaseCurve = std::function<float(float)>;

// Progress at t; t is clamped to [0, 1], and 0 and 1 map exactly to 0 and 1.
float evaluate(Ease ease, float t);

}  // namespace engine
