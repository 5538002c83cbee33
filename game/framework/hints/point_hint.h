// A pulsing point hint: the point fades in while a ring grows out of it and fades, once per
// second, until StopPulse fades both out.
#pragma once
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

class PointHint : public engine::Component {
  public:
    static constexpr float kPulseTime = 1;

    engine::Handle<engine::GameObject> point;
    engine::Handle<engine::GameObject> circle;
    engine::TweenHandle pointFade, circleScale, circleFade;

    void Start() override { StartPulse(); }
    void StartPulse();
    void StopPulse();
};

}  // namespace game
