// A simple follower for orthographic cameras: eases towards the target plus offsets once per
// frame after the other updates, inside optional limits narrowed or widened to the screen's
// aspect. The ease factor is the time since start, so after the first second it sits exactly on
// the target (as designed).
#pragma once
#include "engine/core/game_object.h"

namespace game {

class CameraFollow : public engine::Component {
  public:
    engine::Vec2 DefaultResolution{1024, 768};
    float XSmooth = 1, YSmooth = 1;
    engine::Vec2 MaxXAndY{}, MinXAndY{};
    engine::Handle<engine::GameObject> Target;
    float XOffset = 0, YOffset = 0;

    bool UseLimits = false;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
