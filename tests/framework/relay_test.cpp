// Trigger zones and relays: the body-collider rule and the one-shot zone, subscriber lifetime
// and mid-dispatch changes of the collision relay, the on-screen switch of visibility ranges and
// the push of the invisible wall.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/framework_world.h"
#include "framework/level_services_fixture.h"
#include "framework/vehicle_hooks_override.h"
#include "game/framework/scenery/collider2d_event.h"
#include "game/framework/scenery/invisible_wall.h"
#include "game/framework/scenery/trigger_controller.h"
#include "game/framework/scenery/visible_relays.h"

using namespace fwtest;
using namespace lstest;
using game::Collider2DEvent;
using game::TriggerController;

namespace {
// Owns handlers in the relay tests, so a subscriber's object can be destroyed while the relay's
// object lives on.
struct Subscriber : engine::Component {};
}  // namespace

// Calls OnTriggerEnter2D directly, so the rows test the zone's own rules without the physics step.
// Each row builds a new zone and a new collider, because hasTriggered would otherwise carry over
// from the row before.
TEST(RelayTrigger, FiresOnlyForTheBodyColliderAndOnceWhenOneShot) {
    struct Case {
        bool onlyOnce;
        const char* entering;
        int entries;
        bool resetBetween;  // ResetTrigger after the first entry
        bool withHandler;
        int fired;
        bool triggeredAfter;
    };
    // In the one-shot row with a reset, entry 0 fires, ResetTrigger re-arms the zone, entry 1
    // fires and entry 2 is ignored, so fired is 2 and hasTriggered ends true. A repeating zone
    // leaves hasTriggered false even after three firings. The last row has no handler, and its one
    // shot must stay unused.
    const Case cases[] = {
        {false, "BodyCollider", 3, false, true, 3, false}, {true, "BodyCollider", 3, false, true, 1, true},
        {true, "BodyCollider", 3, true, true, 2, true},    {false, "Wheel", 3, false, true, 0, false},
        {true, "Wheel", 3, false, true, 0, false},         {true, "BodyCollider", 2, false, false, 0, false},
    };
    World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entering) + (c.onlyOnce ? " once" : " every") +
                     (c.resetBetween ? " reset" : ""));
        auto* zone = engine::CreateObject("Zone")->addComponent<TriggerController>();
        zone->onlyActiveOne = c.onlyOnce;
        int fired = 0;
        if (c.withHandler) zone->onTriggerEnter.add(zone, [&] { ++fired; });
        engine::BoxCollider2D* body = colliderObject(c.entering);
        for (int i = 0; i < c.entries; ++i) {
            zone->OnTriggerEnter2D(*body);
            // The reset comes after the first entry only, so the later entries still meet a zone
            // that can be used up.
            if (i == 0 && c.resetBetween) zone->ResetTrigger();
        }
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(zone->hasTriggered, c.triggeredAfter);
    }
}

TEST(RelayTrigger, RealBodyEnteringTheZoneFiresThroughPhysics) {
    World w;
    auto* zoneCollider = colliderObject("Zone");
    zoneCollider->isTrigger = true;
    zoneCollider->size = {2, 2};
    auto* zone = zoneCollider->gameObject().addComponent<TriggerController>();
    int fired = 0;
    zone->onTriggerEnter.add(zone, [&] { ++fired; });
    engine::GameObject* car = engine::CreateObject("Car");
    // At speed 10 for one second the car goes from x = -5 to about x = 5, which takes it into the
    // 2-unit-wide zone and out the far side.
    car->transform().setPosition({-5, 0, 0});
    auto* rb = car->addComponent<engine::Rigidbody2D>();
    // Without gravity the car keeps its height and crosses the zone in a straight line.
    rb->gravityScale = 0;
    colliderObject("BodyCollider", car);
    // The wheel sits 0.5 ahead of the body in the direction of travel. It is a second collider on
    // the same rigid body, so a zone that did not look at the collider's name would count two
    // entries.
    colliderObject("WheelCollider", car)->transform().setLocalPosition({0.5f, -0.5f, 0});
    w.h().frames(1);
    rb->setVelocity({10, 0});
    w.h().step(1.0);
    EXPECT_EQ(fired, 1) << "the wheel's entry is ignored";
}

TEST(RelayCollider, GetAddsOnceAndHandlersRunInOrderWithTheRelayObject) {
    World w;
    engine::GameObject* door = engine::CreateObject("Door");
    // Both references must name one component. Handlers added through b therefore join the list
    // that a dispatches, which is why "second" shows up when only a is called.
    Collider2DEvent& a = Collider2DEvent::Get(*door);
    Collider2DEvent& b = Collider2DEvent::Get(*door);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(door->getComponents<Collider2DEvent>().size(), 1u);

    auto* sub = engine::CreateObject("Sub")->addComponent<Subscriber>();
    engine::BoxCollider2D* other = colliderObject("BodyCollider");
    std::vector<std::string> calls;
    a.Event_TriggerEnter2D.add(sub, [&](engine::GameObject& self, engine::Collider2D& c) {
        calls.push_back("first " + self.name() + " " + c.gameObject().name());
    });
    b.Event_TriggerEnter2D.add(sub, [&](engine::GameObject& self, engine::Collider2D&) {
        calls.push_back("second " + self.name());
    });
    a.OnTriggerEnter2D(*other);
    a.OnTriggerExit2D(*other);  // no handlers: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"first Door BodyCollider", "second Door"}));
}

// Covers three changes to the subscriber list: an owner that died before the dispatch, a handler
// that removes itself during it, and a handler that destroys the relay and its object while
// another handler is still waiting.
TEST(RelayCollider, DeadSubscribersAreSkippedAndHandlersMayDestroyTheRelay) {
    World w;
    engine::GameObject* gate = engine::CreateObject("Gate");
    Collider2DEvent& relay = Collider2DEvent::Get(*gate);
    engine::BoxCollider2D* other = colliderObject("BodyCollider");

    auto* gone = engine::CreateObject("Gone")->addComponent<Subscriber>();
    int goneCalls = 0;
    relay.Event_TriggerEnter2D.add(gone, [&](engine::GameObject&, engine::Collider2D&) { ++goneCalls; });
    engine::Destroy(&gone->gameObject());
    // Destruction takes effect with the frame, so one has to pass before the subscriber counts as
    // gone.
    w.h().frames(1);

    auto* sub = engine::CreateObject("Sub")->addComponent<Subscriber>();
    std::vector<int> order;
    // The token has to exist before the lambda that captures it by reference. It gets its real
    // value when add returns, well before the dispatch in which the lambda reads it.
    engine::Event<engine::GameObject&, engine::Collider2D&>::Token self = 0;
    self = relay.Event_TriggerEnter2D.add(sub, [&](engine::GameObject&, engine::Collider2D&) {
        order.push_back(1);
        relay.Event_TriggerEnter2D.remove(self);  // removes itself mid-dispatch
    });
    relay.Event_TriggerEnter2D.add(sub, [&](engine::GameObject& g, engine::Collider2D&) {
        order.push_back(2);
        // A third handler is still due at this point. The relay and its object must stay usable
        // until the dispatch is over, and the name check in that handler relies on it.
        engine::Destroy(g.getComponent<Collider2DEvent>());  // destroys the relay
        engine::Destroy(&g);                                 // and its object
    });
    relay.Event_TriggerEnter2D.add(sub, [&](engine::GameObject& g, engine::Collider2D&) {
        order.push_back(3);
        EXPECT_EQ(g.name(), "Gate");
    });
    relay.OnTriggerEnter2D(*other);
    EXPECT_EQ(goneCalls, 0);
    // The self-removal of handler 1 must not make the loop skip handler 2, and the destruction in
    // handler 2 must not cut off handler 3.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    w.h().frames(1);
    EXPECT_EQ(engine::Find("Gate"), nullptr);
}

TEST(RelayVisibleRange, TargetFollowsTheMarkerOnScreenUnderTheRoot) {
    World w;
    mainCamera(true, {0, 0, -10});
    engine::GameObject* target = engine::CreateObject("Tree");
    // The marker is built inactive as a child of the object it controls. Position, renderer and
    // VisibleRange are then all in place before activation, and VisibleRange can find its target
    // as the parent before it moves the marker under the shared root.
    engine::GameObject* offMarker = inactiveObject("X", target);
    offMarker->transform().setPosition({40, 0, 0});
    offMarker->addComponent<BoxRenderer>();
    offMarker->addComponent<game::VisibleRange>();
    offMarker->setActive(true);

    engine::GameObject* onTarget = engine::CreateObject("Bush");
    engine::GameObject* onMarker = inactiveObject("Y", onTarget);
    onMarker->addComponent<BoxRenderer>();
    onMarker->addComponent<game::VisibleRange>();
    onMarker->setActive(true);
    w.h().frames(2);

    EXPECT_FALSE(target->activeSelf());
    // The marker's name shows its state, with dashes for off screen and zeros for on screen. The
    // comparison is exact, so the spaces count too.
    EXPECT_EQ(offMarker->name(), "( -  - )   X");
    ASSERT_NE(offMarker->parent(), nullptr);
    EXPECT_EQ(offMarker->parent()->name(), "Visible Root");
    // A marker left under its target would be switched off together with it and could not notice
    // its own return to the screen. This is why it moves to the root.
    EXPECT_TRUE(offMarker->activeInHierarchy()) << "the marker stays on when its target goes off";
    EXPECT_NEAR(offMarker->transform().position().x, 40, 1e-4) << "world position kept";
    EXPECT_TRUE(onTarget->activeSelf());
    EXPECT_EQ(onMarker->name(), "( 0 0 )   Y");
    EXPECT_EQ(onMarker->parent(), offMarker->parent()) << "one root per class";

    // Only the marker moves here. The target has to come back on because of the marker's position,
    // not its own.
    offMarker->transform().setPosition({0, 0, 0});
    w.h().frames(2);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(offMarker->name(), "( 0 0 )   X");

    // A new scene gets a new root.
    w.writeScene("Next", objectJson("Plain"));
    ASSERT_TRUE(w.h().loadScene("Next"));
    mainCamera(true, {0, 0, -10});
    // Z and W are created without a parent, as this part checks only which root each class uses in
    // the new scene.
    engine::GameObject* again = inactiveObject("Z");
    again->addComponent<BoxRenderer>();
    again->addComponent<game::CustomVisibleRange>();
    again->setActive(true);
    engine::GameObject* marker2 = inactiveObject("W");
    marker2->addComponent<BoxRenderer>();
    marker2->addComponent<game::VisibleRange>();
    marker2->setActive(true);
    w.h().frames(2);
    ASSERT_TRUE(game::VisibleRange::VisibleRoot);
    EXPECT_EQ(marker2->parent(), game::VisibleRange::VisibleRoot.get());
    EXPECT_NE(game::VisibleRange::VisibleRoot.get(), game::CustomVisibleRange::VisibleRoot.get())
        << "the two classes keep separate roots";
}

// The event component owns its own handlers here, so they live as long as it does.
TEST(RelayVisibleEvent, RaisesBothEdgesAndGoesQuietOnQuit) {
    World w;
    mainCamera(true, {0, 0, -10});
    engine::GameObject* obj = engine::CreateObject("River");
    obj->addComponent<BoxRenderer>();
    game::VisibleEvent& ev = game::VisibleEvent::Get(*obj);
    EXPECT_EQ(&ev, &game::VisibleEvent::Get(*obj));
    std::vector<std::string> seen;
    ev.Event_BecameVisible.add(&ev, [&] { seen.push_back("in"); });
    ev.Event_BecameInvisible.add(&ev, [&] { seen.push_back("out"); });
    w.h().frames(2);
    // At x = 50 the object is out of the camera's view. The exact list below also proves that each
    // edge is raised once and not again in every frame, since two frames run on either side of the
    // move.
    obj->transform().setPosition({50, 0, 0});
    w.h().frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"in", "out"}));
    ev.OnApplicationQuit();
    EXPECT_FALSE(ev.enabled());
}

// The push needs two conditions together: the target is inside, and the steer factor is at full
// lock to either side. The force keeps its configured direction whatever the sign, so factors 1
// and -1 both expect x = -30.
TEST(RelayInvisibleWall, PushesOnlyAtFullSteerWhileTheTargetIsInside) {
    struct Case {
        bool inside;
        float factor;
        bool pushed;
    };
    const Case cases[] = {{true, 1, true},  {true, -1, true},  {true, 0.5f, false},
                          {true, 0, false}, {false, 1, false}, {false, -1, false}};
    World w;
    float factor = 0;
    // The hook reads factor by reference, so assigning the variable is enough to steer. It stays
    // installed to the end of the test and also serves the block after the loop.
    SteerFactorOverride steerHook([&] { return factor; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inside) + " " + std::to_string(c.factor));
        engine::GameObject* car = engine::CreateObject("Chache");
        auto* rb = car->addComponent<engine::Rigidbody2D>();
        auto* wall = engine::CreateObject("Wall")->addComponent<game::InvisibleWall>();
        // currentForce returns a two-dimensional vector, so the z of 99 must have no influence on
        // the result.
        wall->force = {-30, 5, 99};
        wall->targetRig = rb;
        // This collider belongs to a different object from the car that holds targetRig. It still
        // counts as the target, so the wall goes by the object's name and not by the rigid body.
        engine::BoxCollider2D* same = colliderObject("Chache");
        engine::BoxCollider2D* stranger = colliderObject("Wheel");
        wall->OnTriggerEnter2D(*stranger);
        EXPECT_FALSE(wall->targetInside) << "another name is ignored";
        if (c.inside) wall->OnTriggerEnter2D(*same);
        factor = c.factor;
        // The force is worked out during a frame, so one has to run after the steer factor
        // changes.
        w.h().frames(1);
        const engine::Vec2 f = wall->currentForce();
        EXPECT_EQ(f.x, c.pushed ? -30.0f : 0.0f);
        EXPECT_EQ(f.y, c.pushed ? 5.0f : 0.0f);
        // The exit is also sent in the rows that never entered, where it must simply leave the
        // flag false.
        wall->OnTriggerExit2D(*same);
        EXPECT_FALSE(wall->targetInside);
    }
    // The target destroyed while inside: no force, no crash.
    engine::GameObject* car = engine::CreateObject("Chache");
    auto* wall = engine::CreateObject("Wall")->addComponent<game::InvisibleWall>();
    wall->force = {-30, 0, 0};
    wall->targetRig = car->addComponent<engine::Rigidbody2D>();
    wall->OnTriggerEnter2D(*colliderObject("Chache"));
    factor = 1;
    // No exit callback is sent, so targetInside does not get cleared by one. With the steer still
    // at full, the wall has to notice by itself that its rigid body is gone.
    engine::Destroy(car);
    w.h().step(0.2);
    EXPECT_EQ(wall->currentForce().x, 0.0f);
}
