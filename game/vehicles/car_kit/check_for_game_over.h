// The car kit's game over: after `TimeToGameOver` seconds of unbroken contact the scene reloads
// (through the game's scene loader) and "GameOver!" is logged. Contact is counted once per physics
// step however many colliders touch, and a step without contact starts the count again.
#pragma once
#include "engine/core/game_object.h"
#include "engine/physics3d/rigidbody.h"

namespace game {

class GameOverClock : public engine::Component {
  public:
    float CollisionDuration = 0;
    float TimeToGameOver = 5;
    bool IsGameOver = false;

    // One physics step of `dt` with or without contact; true when the game is over now.
    bool Step(bool touched, float dt);

    void FixedUpdate() override;

  protected:
    void Touched() { m_touched = true; }

  private:
    bool m_touched = false;
};

class CheckForGameOver : public GameOverClock, public engine::CollisionListener3D {
  public:
    void OnCollisionStay(const engine::Collision3D&) override { Touched(); }
};

class CheckForGameOver2D : public GameOverClock {
  public:
    void OnCollisionStay2D(const engine::Collision2D&) override { Touched(); }
};

}  // namespace game
