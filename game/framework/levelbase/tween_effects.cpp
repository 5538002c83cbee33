/*
 * Runs scale sequences under fixed ids, so they are found and stopped by id and no handles are
 * kept. Each sequence captures the target's scale at the call and ends its beats on that scale.
 * The skeleton fade has no id and sets the colour through a callback.
 */
#include "game/framework/levelbase/tween_effects.h"

#include "engine/tween/tweens.h"

namespace game::TweenEffects {

namespace {
// Factors apply to the captured base, not to the current scale, so steps do not build on each
// other: base 2 pulses through 2.2, 2, 2.1 and 2.
engine::TweenHandle scaleTo(engine::GameObject& obj, engine::Vec3 base, float factor, float duration) {
    return engine::tween::scale(obj, base * factor, duration);
}
}  // namespace

void PlayHintPulse(engine::GameObject& target, float delay) {
    const engine::Vec3 s = target.transform().localScale();
    // A round lasts 1.96 s: a strong and a weaker beat in 0.96 s, then a rest of 1 s.
    engine::tween::sequence()
        .append(scaleTo(target, s, 1.1f, 0.3f))
        .append(scaleTo(target, s, 1.0f, 0.27f))
        .append(scaleTo(target, s, 1.05f, 0.21f))
        .append(scaleTo(target, s, 1.0f, 0.18f))
        .appendInterval(1)
        .target(target)
        .id(kHintId)
        .delay(delay)
        .loops(engine::kInfiniteLoops);
}

void StopHintPulse(engine::GameObject*) {
    if (engine::tween::isTweening(kHintId)) engine::tween::kill(kHintId);
}

void PlayShake(engine::GameObject& target, float delay) {
    // Starting again in the middle of a shake would capture a swollen or shrunken scale as the
    // base and leave the object at that size.
    if (engine::tween::isTweening(kShakeId)) return;
    const engine::Vec3 s = target.transform().localScale();
    engine::tween::sequence()
        .append(scaleTo(target, s, 1.15f, 0.1f))
        .append(scaleTo(target, s, 0.9f, 0.09f))
        .append(scaleTo(target, s, 1.1f, 0.08f))
        .append(scaleTo(target, s, 1.0f, 0.07f))
        .target(target)
        .id(kShakeId)
        .delay(delay);
}

void FadeSkeletonAlpha(engine::SkeletonAnimation& skeleton, float endAlpha, float duration) {
    engine::Handle<engine::SkeletonAnimation> h(skeleton);
    // The skeleton may go before the fade ends, hence the handle test on each step. The whole
    // colour is written, so a tint turns white from the first step on.
    engine::tween::value(skeleton, skeleton.color.a, endAlpha, duration, [h](float a) {
        if (h) h->color = engine::Color{1, 1, 1, a};
    });
}

}  // namespace game::TweenEffects
