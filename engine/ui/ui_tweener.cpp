/*
 * Advances a 0 to 1 progress factor by elapsed time, eases it and passes the result to apply().
 * Update() spends the delay first, then steps the factor in the current direction and lets the
 * style decide what happens past either end. Time is measured from last_, so starting, enabling
 * and switching clocks must each reset it.
 */
#include "engine/ui/ui_tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/tween/ease.h"

namespace engine {

float UITweener::shape(float f) const {
    switch (method) {
        case TweenMethod::Linear:
            return f;
        case TweenMethod::EaseIn:
            return evaluate(Ease::InSine, f);
        case TweenMethod::EaseOut:
            return evaluate(Ease::OutSine, f);
        case TweenMethod::EaseInOut:
            return evaluate(Ease::InOutSine, f);
        case TweenMethod::Curve:
            return animationCurve.empty() ? f : animationCurve.evaluate(f);
    }
    return f;
}

// factor_ keeps the uneased progress and only apply() sees the eased value, so easing never feeds
// into the next step.
void UITweener::Sample(float factor) {
    factor_ = clamp01(factor);
    apply(shape(factor_));
}

// The factor is left alone, so reversing halfway carries on from there.
void UITweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    setEnabled(true);
}

double UITweener::now() const { return ignoreTimeScale ? Time::unscaledTime() : Time::time(); }

void UITweener::markStart() {
    started_ = true;
    delayLeft_ = delay;
    last_ = now();
    lastUnscaled_ = ignoreTimeScale;
}

void UITweener::OnEnable() {
    if (!started_) {
        // Enabling again keeps the remaining delay and the progress.
        markStart();
    } else {
        last_ = now();  // time spent disabled does not count
        lastUnscaled_ = ignoreTimeScale;
    }
}

void UITweener::ResetToBeginning() {
    markStart();
    // Reverse play begins at 1, so the direction has to be set before this call.
    Sample(direction_ < 0 ? 1.0f : 0.0f);
}

void UITweener::launch() {
    if (duration > 0) {
        setEnabled(true);
        return;
    }
    Sample(1);
    // Disabled before onFinished(), so that a handler can enable the tween again.
    setEnabled(false);
    onFinished();
}

void UITweener::Update() {
    if (!started_) markStart();
    // The two clocks can be far apart, and a difference taken across them would make the tween
    // jump.
    if (lastUnscaled_ != ignoreTimeScale) {  // switched clocks: carry on from now
        last_ = now();
        lastUnscaled_ = ignoreTimeScale;
    }
    const double t = now();
    float dt = static_cast<float>(std::max(0.0, t - last_));
    last_ = t;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The overshoot goes into the tween: 0.1 s of delay left and a 0.25 s frame leave 0.15 s
        // to play.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    float f = factor_ + static_cast<float>(direction_) * (duration > 0 ? dt / duration : 1.0f);
    switch (style) {
        case TweenStyle::Once:
            if ((direction_ > 0 && f >= 1) || (direction_ < 0 && f <= 0)) {
                Sample(direction_ > 0 ? 1.0f : 0.0f);
                setEnabled(false);
                onFinished();
                return;
            }
            break;
        case TweenStyle::Loop:
            // floor wraps both ways: 1.25 becomes 0.25 and, in reverse, -0.25 becomes 0.75.
            f -= std::floor(f);
            break;
        case TweenStyle::PingPong:
            if (f > 1 || f < 0) {
                // Folded back into [0, 1]: a triangle wave of period 2 over the unfolded factor.
                float g = std::fmod(f, 2.0f);
                if (g < 0) g += 2;
                // Past 1 the wave is on its returning leg: 1.2 flips the direction and gives 0.8.
                // A long frame reaching 2.3 has turned twice, so it gives 0.3 with the direction
                // kept.
                if (g > 1) direction_ = -direction_;
                f = g > 1 ? 2 - g : g;
            }
            break;
    }
    Sample(f);
}

namespace {
const Registrar<UITweener> reg("UITweener", [](auto& t) {
    t.field("duration", &UITweener::duration)
        .field("delay", &UITweener::delay)
        .field("style", &UITweener::style)
        .field("method", &UITweener::method)
        .field("animationCurve", &UITweener::animationCurve)
        .field("ignoreTimeScale", &UITweener::ignoreTimeScale);
    t.method("PlayForward", &UITweener::PlayForward)
        .method("PlayReverse", &UITweener::PlayReverse)
        .method("ResetToBeginning", &UITweener::ResetToBeginning);
});
}  // namespace

}  // namespace engine
