// Small drivers for the engine's demonstration scenes (demo_physics, demo_media): the moving
// parts a scene file alone cannot start. No game scene uses them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

// Raises and lowers its object by `height` over `duration` seconds, for ever, with a tween run
// in the fixed step (so bodies standing on it move with the physics).
class DemoLift : public engine::Component {
  public:
    float height = 3;
    float duration = 3;
    float pause = 1;
    void Start() override;
};

// Plays the animations of the skeleton on its object in turn, `interval` seconds each, and
// starts the object's sound source at every switch.
class DemoAnimationCycle : public engine::Component {
  public:
    std::vector<std::string> animations;
    float interval = 2;
    void Start() override;

  private:
    engine::Routine Cycle();
};

}  // namespace game

namespace game {

// Logs "<other> entered <zone>" when a collider enters this trigger.
class DemoTriggerLog : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
