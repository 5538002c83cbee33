// A trigger zone that runs its action when the vehicle's body collider ("BodyCollider") enters,
// on every entry or, with onlyActiveOne, once until ResetTrigger.
#pragma once
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

namespace game {

class TriggerController : public engine::Component {
  public:
    static constexpr const char* kBodyCollider = "BodyCollider";

    engine::Event<> onTriggerEnter;
    bool onlyActiveOne = false;
    bool hasTriggered = false;

    void ResetTrigger() { hasTriggered = false; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
