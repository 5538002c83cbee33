// Shared tween effects of the level managers: the hint pulse (id "Hint"), the tap shake (id
// "shake", one at a time in the whole game) and a skeleton fade. The pulse and the shake take
// the object's scale at the moment of the call as their base.
#pragma once
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"

namespace game::TweenEffects {

constexpr const char* kHintId = "Hint";
constexpr const char* kShakeId = "shake";

void PlayHintPulse(engine::GameObject& target, float delay);
// Kills every "Hint" tween wherever it runs; scales stay where they are. `target` is not used.
void StopHintPulse(engine::GameObject* target = nullptr);
void PlayShake(engine::GameObject& target, float delay);
void FadeSkeletonAlpha(engine::SkeletonAnimation& skeleton, float endAlpha, float duration);

}  // namespace game::TweenEffects
