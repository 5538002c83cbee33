// The car kit's engine sound: the pitch of the audio source on its object rises while the driving
// script asks to go left or right and falls back when it does not. `M` is Move or Move2D.
#pragma once
#include "engine/core/game_object.h"

namespace game {

template <class M>
class CarKitSound : public engine::Component {
  public:
    int32_t StartingPitch = 1;
    float MaxPitch = 1.8f;
    float TimeToIncrease = 1;
    float TimeToDecrease = 0.7f;

    // The pitch after one step of `dt` from `pitch`.
    float NextPitch(float pitch, bool driving, float dt) const;

    void Start() override;
    void FixedUpdate() override;
};

class Move;
class Move2D;
class CarSoundController : public CarKitSound<Move> {};
class CarSoundController2D : public CarKitSound<Move2D> {};

}  // namespace game
