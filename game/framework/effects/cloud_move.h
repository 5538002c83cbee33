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
    int32_t MoveWidth = 4096;
    float MinSpeed = 0.01f, MaxSpeed = 0.05f;
    float Speed = 0;

    void Start() override;
    void Update() override;
};

class CloudSmartMove : public engine::Component {
  public:
    static constexpr float kHideSeconds = 3;
    static constexpr float kHideChance = 0.3f;

    float MoveWidth = 80;  // for a 4:3 screen; rescaled to the camera's aspect at start
    float MinSpeed = 0.1f, MaxSpeed = 0.5f;
    float Speed = 0;
    engine::Handle<engine::GameObject> CameraTrans;
    float HeightOffset = 0;
    bool Hidden = false;
    engine::Handle<engine::SpriteRenderer> Renderer;

    void Start() override;
    void FixedUpdate() override;
    void ShowOnLeft();
    void ShowOnRight();

  private:
    // Puts the cloud at camera x -/+ half the strip, at camera y + _HeightOffset, with a new speed and size.
    void placeAt(bool left);
};

}  // namespace game
