// Decorative clouds drifting right. CloudMove wraps across a fixed strip of its parent's space
// (backdrops that do not scroll); CloudSmartMove keeps a cloud near the main camera in a
// scrolling level, re-placing it on the camera's other side with a new speed and size, and now
// and then keeping it out of sight for a while first.
#pragma once
#include <cstdint>

#include "engine/core/game_object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CloudMove : public engine::Component {
public:
    int32_t _MoveWidth = 4096;
    float _MinSpeed = 0.01f, _MaxSpeed = 0.05f;
    float _Speed = 0;

    void Start() override;
    void Update() override;
};

class CloudSmartMove : public engine::Component {
public:
    static constexpr float kHideSeconds = 3;
    static constexpr float kHideChance = 0.3f;

    float _MoveWidth = 80;  // for a 4:3 screen; rescaled to the camera's aspect at start
    float _MinSpeed = 0.1f, _MaxSpeed = 0.5f;
    float _Speed = 0;
    engine::Handle<engine::GameObject> _CameraTrans;
    float _HeightOffset = 0;
    bool _Hidden = false;
    engine::Handle<engine::SpriteRenderer> _Renderer;

    void Start() override;
    void FixedUpdate() override;
    void ShowOnLeft();
    void ShowOnRight();

private:
    // Puts the cloud at camera x -/+ half the strip, at camera y + _HeightOffset, with a new speed and size.
    void placeAt(bool left);
};

}  // namespace game
