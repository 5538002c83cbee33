// A simple follower for orthographic cameras: eases towards the target plus offsets once per
// frame after the other updates, inside optional limits narrowed or widened to the screen's
// aspect. The ease factor is the time since start, so after the first second it sits exactly on
// the target (as designed).
#pragma once
#include "engine/core/game_object.h"

namespace game {

class CameraFollow : public engine::Component {
public:
    engine::Vec2 _DefaultResolution{1024, 768};
    float _XSmooth = 1, _YSmooth = 1;
    engine::Vec2 _MaxXAndY{}, _MinXAndY{};
    engine::Handle<engine::GameObject> _Target;
    float _XOffset = 0, _YOffset = 0;

    bool _UseLimits = false;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
