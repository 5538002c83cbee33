// Trigger and collision callbacks: who gets them, when, how often, what they carry, and that world
// changes made inside them wait until dispatch is over.
#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Runs small scenes step by step and compares what ContactLog components recorded with exact
// counts, order and data. build() makes the common zone-and-mover scene; kCases runs it solid or
// as a trigger, with the collider on the body's object or on a child, and the exit suite crosses
// those cases with the causes in kExitCauses. Logs must be attached before the step in which their
// pair first touches, since an enter is delivered once. Tests that act from within a callback
// declare their own Component types.
struct ZoneScene {
    GameObject* zone;
    Collider2D* zoneCollider;
    ContactLog* zoneLog;
    Rigidbody2D* body;
    GameObject* colliderObject;
    Collider2D* collider;
    ContactLog* colliderLog;
    ContactLog* bodyLog;  // the body's object's log (the same as colliderLog when shared)
};

class PhysicsCallbacks : public PhysicsTest {
  protected:
    // A static zone (top at y 0.5) and a body touching it: resting on it under gravity when solid,
    // floating inside it when the zone is a trigger. The mover's collider is on the body's object or
    // on a child.
    ZoneScene build(bool trigger, bool onChild) {
        ZoneScene s{};
        s.zone = staticBox("Zone", {0, 0}, {10, 1}, trigger);
        s.zoneCollider = s.zone->getComponent<Collider2D>();
        s.zoneLog = s.zone->addComponent<ContactLog>();
        // The solid mover starts with its bottom at 1.0 - 0.5 = 0.5, flush with the zone's top, so
        // the pair touches from the first step. The trigger mover spans -0.3 to 0.7 and overlaps
        // the zone instead.
        GameObject* mover = object("Mover", {0, trigger ? 0.2f : 1.0f});
        s.body = mover->addComponent<Rigidbody2D>();
        if (trigger) s.body->gravityScale = 0;
        s.colliderObject = onChild ? object("Part", {0, 0}, mover) : mover;
        s.collider = addBox(s.colliderObject, {1, 1});
        s.colliderLog = s.colliderObject->addComponent<ContactLog>();
        // Without a child both pointers name one log, so a count of 1 there also shows that an
        // object holding both collider and body is called once per event, not once for each role.
        s.bodyLog = onChild ? mover->addComponent<ContactLog>() : s.colliderLog;
        return s;
    }
};

struct CallbackCase {
    const char* name;
    bool trigger;
    bool onChild;
};
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

class PhysicsCallbackTable : public PhysicsCallbacks, public ::testing::WithParamInterface<CallbackCase> {
  protected:
    std::string kind() const { return GetParam().trigger ? "Trigger" : "Collision"; }
};

TEST_P(PhysicsCallbackTable, EnterOnceThenStayEveryStepOnBothSidesAndTheBodysObject) {
    ZoneScene s = build(GetParam().trigger, GetParam().onChild);
    // The first of the five steps raises the enter and the other four a stay each; no stay comes
    // in the step of the enter.
    step(5);
    for (ContactLog* log : {s.zoneLog, s.colliderLog, s.bodyLog}) {
        EXPECT_EQ(log->count(kind() + "Enter"), 1);
        EXPECT_EQ(log->count(kind() + "Stay"), 4);
        EXPECT_EQ(log->countPhase("Exit"), 0);
    }
    // The zone is told of the object that holds the collider, so in the child cases it reads
    // "Part", although the body sits on "Mover".
    EXPECT_EQ(s.zoneLog->first(kind() + "Enter")->other, s.colliderObject->name());
    EXPECT_EQ(s.bodyLog->first(kind() + "Enter")->other, "Zone");
}

// Every way a touching pair ends, for every case of the table.
struct ExitCause {
    const char* name;
    std::function<void(ZoneScene&, bool trigger)> apply;
};

const ExitCause kExitCauses[] = {
    {"Separation",
     [](auto& s, bool) {
         s.body->transform().setPosition({0, 20, 0});
     }},
    {"Disable", [](auto& s, bool) { s.collider->setEnabled(false); }},
    {"Destroy", [](auto& s, bool) { Destroy(s.collider); }},
    {"TriggerToggle",
     [](auto& s, bool trigger) {
         // One trigger collider makes the whole pair a trigger pair. Clearing the zone's flag
         // therefore turns a trigger scene solid, and setting the mover's flag turns a solid scene
         // into a trigger.
         Collider2D* deciding = trigger ? s.zoneCollider : s.collider;
         deciding->isTrigger = !deciding->isTrigger;
     }},
    {"LayerChange",
     [](auto& s, bool) {
         // The two calls work together: layers 0 and 8 stop colliding, then the collider's object,
         // which is Part in the child cases, moves to layer 8.
         ProjectData::instance().setLayersCollide(0, 8, false);
         s.colliderObject->setLayer(8);
     }},
    {"BodyRemoval", [](auto& s, bool) { Destroy(s.body); }},
    {"Deactivate", [](auto& s, bool) { s.body->gameObject().setActive(false); }},
    // Gone before the next step: the exit is raised while the collider can still be passed.
    {"DestroyImmediate", [](auto& s, bool) { DestroyImmediate(s.colliderObject); }},
};

class PhysicsExitTable : public PhysicsCallbacks,
                         public ::testing::WithParamInterface<std::tuple<CallbackCase, int>> {};

TEST_P(PhysicsExitTable, ExitIsRaisedOnceAndThePairDoesNotComeBack) {
    auto [c, causeIndex] = GetParam();
    const ExitCause& cause = kExitCauses[causeIndex];
    std::string kind = c.trigger ? "Trigger" : "Collision";
    std::string other = c.trigger ? "Collision" : "Trigger";
    ZoneScene s = build(c.trigger, c.onChild);
    step(3);
    ASSERT_EQ(s.zoneLog->count(kind + "Enter"), 1);

    cause.apply(s, c.trigger);
    step(3);
    EXPECT_EQ(s.zoneLog->count(kind + "Exit"), 1) << cause.name;
    EXPECT_EQ(s.zoneLog->count(kind + "Enter"), 1) << cause.name;
    // A toggle doesn't separate the shapes: the pair ends as one kind and begins as the other. A
    // trigger scene gets one TriggerExit and one CollisionEnter.
    bool toggled = std::string(cause.name) == "TriggerToggle";
    EXPECT_EQ(s.zoneLog->count(other + "Enter"), toggled ? 1 : 0) << cause.name;
    // The body's object hears the exit unless it left the world with it.
    std::string name = cause.name;
    // When the collider is on the body's own object, DestroyImmediate deletes bodyLog along with
    // it, so the pointer must not be read after that cause.
    bool bodySideHears = name != "Deactivate" && name != "BodyRemoval" && name != "DestroyImmediate";
    if (bodySideHears) {
        EXPECT_EQ(s.bodyLog->count(kind + "Exit"), 1) << cause.name;
    }
}

const CallbackCase kCases[] = {
    {"SolidOnBody", false, false},
    {"SolidOnChild", false, true},
    {"TriggerOnBody", true, false},
    {"TriggerOnChild", true, true},
};

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsCallbackTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsExitTable,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Range(0, static_cast<int>(std::size(kExitCauses)))),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    kExitCauses[std::get<1>(info.param)].name;
                         });

TEST_F(PhysicsCallbacks, WorldChangesInsideACallbackWaitUntilDispatchEnds) {
    struct Reactor : Component {
        PhysicsSystem* physics = nullptr;
        Collider2D* victim = nullptr;
        size_t bodiesBefore = 0, bodiesInside = 0;
        int exits = 0;
        void OnTriggerEnter2D(Collider2D& other) override {
            bodiesBefore = physics->bodyCount();
            Destroy(&other.gameObject());
            GameObject* spawned = CreateObject("Spawned");
            // Placed far above the 4 by 4 zone so that the new object can't touch it and raise a
            // second enter during the test.
            spawned->transform().setPosition({0, 30, 0});
            spawned->addComponent<Rigidbody2D>();
            spawned->addComponent<CircleCollider2D>();
            victim->setEnabled(false);
            // The victim's object gets a body while its collider is being disabled. Both deferred
            // changes must be applied: the body enters the world and the collider stays out.
            victim->gameObject().addComponent<Rigidbody2D>();
            bodiesInside = physics->bodyCount();
        }
        void OnTriggerExit2D(Collider2D&) override { ++exits; }
    };
    GameObject* zone = staticBox("Zone", {0, 0}, {4, 4}, true);
    auto* reactor = zone->addComponent<Reactor>();
    reactor->physics = &physics();
    GameObject* bystander = staticBox("Bystander", {10, 0}, {1, 1});
    reactor->victim = bystander->getComponent<Collider2D>();
    GameObject* intruder = object("Intruder", {0, 0});
    intruder->addComponent<Rigidbody2D>()->gravityScale = 0;
    addBox(intruder, {1, 1});
    Handle<GameObject> intruderHandle(intruder);

    step();
    EXPECT_EQ(reactor->bodiesInside, reactor->bodiesBefore);  // nothing built during dispatch
    EXPECT_FALSE(intruderHandle);                             // destroyed at the end of the frame
    EXPECT_EQ(reactor->exits, 1);                             // ... and its pair ended with an exit
    // Before the step there is one body, the intruder's, since boxes without a Rigidbody2D aren't
    // counted. Its removal and the two additions give 1 - 1 + 2 = 2.
    EXPECT_EQ(physics().bodyCount(), 2u);                     // Spawned, and the bystander's new body
    EXPECT_FALSE(reactor->victim->inWorld());
    step();
    EXPECT_EQ(physics().bodyCount(), 2u);
}

TEST_F(PhysicsCallbacks, TriggerAgainstTriggerReportsToBoth) {
    auto* zoneLog = staticBox("Zone", {0, 0}, {4, 4}, true)->addComponent<ContactLog>();
    GameObject* probe = object("Probe", {0, 0});
    probe->addComponent<Rigidbody2D>()->gravityScale = 0;
    addBox(probe, {1, 1}, true);
    auto* probeLog = probe->addComponent<ContactLog>();
    step();
    EXPECT_EQ(zoneLog->count("TriggerEnter"), 1);
    EXPECT_EQ(probeLog->count("TriggerEnter"), 1);
}

struct PairCase {
    const char* name;
    RigidbodyType2D a, b;
    bool bodyOnB;  // false: b is a collider without a body (static)
    bool reports;
};
class PhysicsContactRule : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PhysicsContactRule, AContactNeedsADynamicBody) {
    const PairCase& pc = GetParam();
    GameObject* a = object("A", {0, 0});
    auto* ra = a->addComponent<Rigidbody2D>();
    ra->bodyType = pc.a;
    ra->gravityScale = 0;
    addBox(a, {1, 1}, true);
    auto* log = a->addComponent<ContactLog>();
    // The unit boxes are 0.3 apart, so they overlap by 0.7 in x. As triggers without gravity they
    // don't push each other away, and the overlap lasts through all three steps.
    GameObject* b = object("B", {0.3f, 0});
    if (pc.bodyOnB) {
        auto* rb = b->addComponent<Rigidbody2D>();
        rb->bodyType = pc.b;
        rb->gravityScale = 0;
    }
    addBox(b, {1, 1}, true);
    step(3);
    EXPECT_EQ(log->count("TriggerEnter"), pc.reports ? 1 : 0);
}

// Rows with bodyOnB false ignore b, so Static there just fills the field. The two rows with a
// Dynamic member are the ones that report.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsContactRule,
    ::testing::Values(
        PairCase{"KinematicStatic", RigidbodyType2D::Kinematic, RigidbodyType2D::Static, false, false},
        PairCase{"KinematicStaticBody", RigidbodyType2D::Kinematic, RigidbodyType2D::Static, true, false},
        PairCase{"KinematicKinematic", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, true, false},
        PairCase{"KinematicDynamic", RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic, true, true},
        PairCase{"DynamicStatic", RigidbodyType2D::Dynamic, RigidbodyType2D::Static, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCallbacks, CollisionDataSeenFromEachSide) {
    GameObject* ground = staticBox("Ground", {0, 0}, {10, 1});
    auto* groundLog = ground->addComponent<ContactLog>();
    GameObject* ballObj = object("Ball", {0, 3});
    auto* ball = ballObj->addComponent<Rigidbody2D>();
    ballObj->addComponent<CircleCollider2D>()->radius = 0.25f;
    auto* ballLog = ballObj->addComponent<ContactLog>();
    Vec2 arriving;
    // arriving is read before each step, so it ends up holding the velocity with which the ball
    // entered the step of the hit. The ball falls 3 - 0.25 - 0.5 = 2.25 units, about 34 steps of
    // 0.02 s, well within the limit.
    for (int i = 0; i < 100 && ballLog->count("CollisionEnter") == 0; ++i) {
        arriving = ball->velocity();
        step();
    }
    const ContactLog::Entry* hit = ballLog->first("CollisionEnter");
    ASSERT_NE(hit, nullptr);
    ASSERT_LT(arriving.y, -3.0f);
    const Collision2D& c = hit->data;
    EXPECT_EQ(c.collider.get(), ground->getComponent<Collider2D>());
    EXPECT_EQ(c.gameObject(), ground);
    EXPECT_FALSE(c.rigidbody);
    EXPECT_EQ(c.otherRigidbody.get(), ball);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_NEAR(c.normal.x, 0, 1e-4f);
    EXPECT_NEAR(c.normal.y, 1, 1e-4f);                     // from the ground towards the ball
    // The tolerance leaves room for the speed gravity adds within one step, 9.81 * 0.02 = 0.196.
    EXPECT_NEAR(c.relativeVelocity.y, arriving.y, 0.25f);  // as it arrived, not after the bounce

    // The ground gets the same hit mirrored: the ball is now the other party, the normal points
    // down, and the relative velocity changes sign, from about -6.6 to 6.6.
    const Collision2D& g = groundLog->first("CollisionEnter")->data;
    EXPECT_EQ(g.gameObject(), ballObj);
    EXPECT_EQ(g.rigidbody.get(), ball);
    EXPECT_NEAR(g.normal.y, -1, 1e-4f);
    EXPECT_NEAR(g.relativeVelocity.y, -arriving.y, 0.25f);
}

TEST_F(PhysicsCallbacks, VelocitySetInACallbackDrivesTheNextStep) {
    struct Bouncer : Component {
        void OnCollisionEnter2D(const Collision2D&) override {
            getComponent<Rigidbody2D>()->setVelocity({0, 5});
        }
    };
    staticBox("Ground", {0, 0}, {10, 1});
    Rigidbody2D* box = dynamicBox("Box", {0, 1.2f}, {1, 1});
    box->gameObject().addComponent<Bouncer>();
    auto* log = box->gameObject().addComponent<ContactLog>();
    for (int i = 0; i < 50 && log->count("CollisionEnter") == 0; ++i) step();
    ASSERT_EQ(log->count("CollisionEnter"), 1);
    // Exact equality holds because the callback runs after the step has solved its velocities, so
    // nothing in that step alters the value it writes.
    EXPECT_EQ(box->velocity().y, 5);
    float y = box->position().y;
    step();
    EXPECT_NEAR(box->velocity().y, 5 - 9.81f * 0.02f, 1e-3f);
    EXPECT_GT(box->position().y, y);
}

TEST_F(PhysicsCallbacks, OneStayPerStepForAPairWithManyContacts) {
    staticBox("Ground", {0, 0}, {10, 1});
    GameObject* arch = object("Arch", {0, 1.0f});
    arch->addComponent<Rigidbody2D>();
    auto* poly = arch->addComponent<PolygonCollider2D>();
    // A concave arch whose legs end at 1.0 - 0.5 = 0.5, on the ground's top. The notch forces a
    // split into several convex shapes, so one collider pair has several contacts underneath.
    poly->points = {{-1, -0.5f},   {-0.6f, -0.5f}, {-0.6f, 0.2f}, {0.6f, 0.2f},
                    {0.6f, -0.5f}, {1, -0.5f},     {1, 0.5f},     {-1, 0.5f}};
    auto* log = arch->addComponent<ContactLog>();
    step(6);
    ASSERT_GE(poly->shapeCount(), 2u);
    EXPECT_GE(arch->getComponent<Rigidbody2D>()->contactCount(), 2);  // both legs stand
    EXPECT_EQ(log->count("CollisionEnter"), 1);
    EXPECT_EQ(log->count("CollisionStay"), 5);
    // The contacts of both legs are merged into the one event: two points under each make four.
    EXPECT_GE(log->first("CollisionStay")->data.contactCount(), 4);
}

// Components hear only the contact callbacks their type overrides; the others on the same objects
// are passed over, and those that hear are called in the components' order.
TEST_F(PhysicsCallbacks, OnlyComponentsThatOverrideACallbackAreCalled) {
    // Static because the local component types can't use the test's automatic variables. It
    // outlives the test, so it is cleared at both ends to keep a repeated run from seeing old
    // entries.
    static std::vector<std::string> calls;
    struct StayOnly : Component {
        std::string tag;
        void OnCollisionStay2D(const Collision2D&) override { calls.push_back(tag + ".stay"); }
    };
    struct EnterOnly : Component {
        void OnCollisionEnter2D(const Collision2D&) override { calls.push_back("enter"); }
    };
    struct Quiet : Component {};
    calls.clear();
    staticBox("Ground", {0, 0}, {10, 1})->addComponent<Quiet>();
    GameObject* mover = object("Mover", {0, 1.0f});
    mover->addComponent<Rigidbody2D>();
    GameObject* part = object("Part", {0, 0}, mover);
    addBox(part, {1, 1});
    part->addComponent<StayOnly>()->tag = "part";
    mover->addComponent<Quiet>();
    mover->addComponent<StayOnly>()->tag = "body";
    mover->addComponent<EnterOnly>();
    mover->addComponent<StayOnly>()->tag = "body2";
    const uint64_t before = physics().contactCallbacksRun();
    step(3);
    // Step one delivers the enter, which EnterOnly alone overrides. Steps two and three deliver
    // three stays each, the collider's object before the body's, so 1 + 3 + 3 = 7 calls.
    const std::vector<std::string> want = {"enter",     "part.stay", "body.stay", "body2.stay",
                                           "part.stay", "body.stay", "body2.stay"};
    EXPECT_EQ(calls, want);
    EXPECT_EQ(physics().contactCallbacksRun() - before, want.size())
        << "no call to a component that does not hear";
    calls.clear();
}

TEST_F(PhysicsCallbacks, DispatchOrderFollowsCreationOrder) {
    auto* zoneLog = staticBox("Zone", {0, 0}, {10, 10}, true)->addComponent<ContactLog>();
    for (const char* name : {"First", "Second", "Third"}) {
        GameObject* o = object(name, {0, 0});
        o->addComponent<Rigidbody2D>()->gravityScale = 0;
        addBox(o, {1, 1});
    }
    // All three visitors begin to touch the zone in this one step, so the log shows the order
    // within a single dispatch.
    step();
    ASSERT_EQ(zoneLog->entries.size(), 3u);
    EXPECT_EQ(zoneLog->entries[0].other, "First");
    EXPECT_EQ(zoneLog->entries[1].other, "Second");
    EXPECT_EQ(zoneLog->entries[2].other, "Third");
}

}  // namespace
}  // namespace physics_test

namespace physics_test {

// A callback that removes another collider at once raises that collider's exits inside the
// dispatch; the components after it on the same object still hear the event being delivered.
TEST_F(PhysicsCallbacks, ExitsRaisedInsideACallbackLeaveTheRestOfItsReceivers) {
    // Removes its target from inside the enter and then forgets it, so a later enter can't reach
    // for an object already destroyed.
    struct Remover : Component {
        GameObject* other = nullptr;
        void OnTriggerEnter2D(Collider2D&) override {
            if (other) DestroyImmediate(other);
            other = nullptr;
        }
    };
    GameObject* zone = staticBox("Zone", {0, 0}, {4, 4}, true);
    auto* remover = zone->addComponent<Remover>();
    // Must be added after the Remover: components are called in order, so this log is still
    // waiting for the enter when the nested exit is raised.
    ContactLog* after = zone->addComponent<ContactLog>();
    // A second zone far off with its own visitor: removing it raises that pair's exits.
    GameObject* farZone = staticBox("FarZone", {20, 0}, {4, 4}, true);
    ContactLog* farLog = farZone->addComponent<ContactLog>();
    GameObject* farVisitor = object("FarVisitor", {20, 0});
    farVisitor->addComponent<Rigidbody2D>()->gravityScale = 0;
    addBox(farVisitor, {1, 1});
    step();  // the far pair touches first
    ASSERT_EQ(farLog->count("TriggerEnter"), 1);
    // Set after the far pair touches, as there would be no pair to end otherwise. Nothing has
    // entered the Remover's zone yet, so it hasn't run.
    remover->other = farVisitor;
    GameObject* intruder = object("Intruder", {0, 0});
    intruder->addComponent<Rigidbody2D>()->gravityScale = 0;
    addBox(intruder, {1, 1});
    step();
    // This exit is raised while the near zone's enter is still being delivered. If the nested
    // dispatch replaced the outer receivers, the later component would miss its enter, or farLog
    // would count a second one.
    EXPECT_EQ(farLog->count("TriggerExit"), 1) << "the removed visitor's pair ended inside the dispatch";
    EXPECT_EQ(after->count("TriggerEnter"), 1) << "the zone's later component still heard the enter";
    EXPECT_EQ(farLog->count("TriggerEnter"), 1) << "and no one else heard it";
}

}  // namespace physics_test
