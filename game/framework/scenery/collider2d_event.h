// Relays an object's 2D contact and trigger callbacks as events that level code subscribes to.
// Each handler is bound to its subscriber (skipped once the subscriber is gone) and the events
// are raised over a snapshot, so a handler may unsubscribe, destroy its own object or destroy
// the relay while an event is being raised.
#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace game {

class Collider2DEvent : public engine::Component {
  public:
    // (the object carrying the relay, the collision seen from it)
    using CollisionHandler = std::function<void(engine::GameObject&, const engine::Collision2D&)>;
    // (the object carrying the relay, the other collider)
    using TriggerHandler = std::function<void(engine::GameObject&, engine::Collider2D&)>;
    using CollisionEvent = engine::Event<engine::GameObject&, const engine::Collision2D&>;
    using TriggerEvent = engine::Event<engine::GameObject&, engine::Collider2D&>;

    CollisionEvent Event_ColliderEnter2D;
    CollisionEvent Event_ColliderStay2D;
    CollisionEvent Event_ColliderExit2D;
    TriggerEvent Event_TriggerEnter2D;
    TriggerEvent Event_TriggerStay2D;
    TriggerEvent Event_TriggerExit2D;

    // The object's relay, added first when it has none.
    static Collider2DEvent& Get(engine::GameObject& obj);

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Raise(Event_ColliderEnter2D, c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Raise(Event_ColliderStay2D, c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Raise(Event_ColliderExit2D, c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Raise(Event_TriggerEnter2D, other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Raise(Event_TriggerStay2D, other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Raise(Event_TriggerExit2D, other); }

  private:
    template <class E, class A>
    void Raise(E& event, A& arg) {
        if (event.empty()) return;
        event(gameObject(), arg);
    }
};

}  // namespace game
