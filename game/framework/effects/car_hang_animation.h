// Background scenery: each time the crane comes into view its rope lowers the hook, the car is
// taken over by the rope's parent (so it moves with the crane from then on) and the rope pulls
// back up. A quick re-show starts a second sequence alongside the first.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class CarHangAnimation : public engine::Component {
  public:
    static constexpr float kFirstWait = 2, kLowerTime = 2, kGrabWait = 0.5f, kRaiseTime = 2;

    engine::Handle<engine::GameObject> rope;
    engine::Handle<engine::GameObject> hook;
    engine::Handle<engine::GameObject> car;
    float ropeScaleY = 1;
    float hookMoveY = -1;

    void OnBecameVisible() override;
    engine::Routine IE_Hang();
};

}  // namespace game
