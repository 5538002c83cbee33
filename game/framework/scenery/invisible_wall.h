// A trigger zone that pushes one body while it is inside and the player steers at full strength
// (either way): the push is a continuous force, set every frame and applied every physics step.
#pragma once
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class InvisibleWall : public engine::Component {
  public:
    engine::Vec3 force{};
    engine::Handle<engine::Rigidbody2D> targetRig;
    bool targetInside = false;

    // The force being applied now (zero when none).
    engine::Vec2 currentForce() const { return m_Force; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Update() override;
    void FixedUpdate() override;

  private:
    bool IsTarget(const engine::Collider2D& other) const;
    engine::Vec2 m_Force{};
};

}  // namespace game
