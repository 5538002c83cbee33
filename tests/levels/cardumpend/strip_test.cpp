// Stripping the chosen car: the hand-over to the table, the start of the press phase by the last
// part (once), the small claw's one-part queue, the engine gate, what a tap may destroy, and the
// conveyor that carries loose parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_event_listener.h"
#include "game/levels/cardumpend/scene1_car_part.h"
#include "game/levels/villageend/scene4_end_manager.h"
#include "levels/cardumpend/press_scene.h"

namespace {
using presstest::kFrame;
using presstest::PressScene;

// Null, a part with no collider and a switched-off collider all give false, so an expectation of
// false also holds for a missing part; only a true result proves that the part exists.
bool colliderOn(engine::GameObject* part) {
    auto* c = part ? part->getComponent<engine::Collider2D>() : nullptr;
    return c && c->enabled();
}

TEST_F(PressScene, TheChosenCarGetsItsShardColourAndOrdersAndIsStrippableAfterTheCarry) {
    for (int k : {0, 7, 14}) {
        // Calls the fixture's setup again for every car, so the car, its record and the wheel are
        // looked up afresh in each pass and no pointer is carried over.
        SetUp();
        engine::GameObject* car = carOf(k);
        ASSERT_NE(car, nullptr) << k;
        auto* rec = car->getComponent<game::Scene1Car>();
        const double t = engine::Time::time();
        manager()->SetChosenCar(*car, k);
        for (auto& s : manager()->suipianNeedChangeColor)
            EXPECT_EQ(s->color, manager()->carSuipianColor[k]) << k;
        const std::pair<std::vector<engine::Handle<engine::SpriteRenderer>>*, int> groups[] = {
            {&rec->spriteOrder38, 38},
            {&rec->spriteOrder39, 39},
            {&rec->spriteOrder40, 40},
            {&rec->spriteOrder41, 41},
            {&rec->spriteOrder42, 42}};
        for (auto [list, order] : groups) {
            ASSERT_FALSE(list->empty());
            for (auto& s : *list) EXPECT_EQ(s->sortingOrder, order) << k;
        }
        EXPECT_EQ(car->getComponent<engine::MeshRenderer>()->sortingOrder, 40);
        engine::GameObject* wheel = car->transform().child(0);
        // Stops 0.1 s short of the carry time, where the wheel's collider must still be off. The
        // wait that follows may last 0.5 s, but the time check after it narrows the switch-on to
        // two frames around kToTable.
        h->step(presstest::kToTable - 0.1);
        EXPECT_FALSE(colliderOn(wheel)) << k;
        ASSERT_TRUE(h->runUntil([&] { return colliderOn(wheel); }, 0.5)) << k;
        EXPECT_NEAR(engine::Time::time() - t, presstest::kToTable, 2 * kFrame) << k;
        EXPECT_TRUE(car->transform().child(0)->transform().child(0)->activeSelf()) << "hints shown";
        EXPECT_EQ(car->transform().parent(), nullptr) << "the car rests on the table";
        EXPECT_NEAR(car->transform().position().x, 7.5f, 0.01) << k;
    }
}

// The test above uses index 14, and 15 must fall outside the colour list. The bad index costs only
// the recolouring: a warning is logged and the wheel's collider still comes on after the carry.
TEST_F(PressScene, AColourIndexOutsideTheListKeepsTheShardsAndStillCarriesTheCar) {
    const engine::Color before = manager()->suipianNeedChangeColor[0]->color;
    const size_t m = mark();
    manager()->SetChosenCar(*carOf(3), 15);
    EXPECT_EQ(manager()->suipianNeedChangeColor[0]->color, before);
    EXPECT_TRUE(h->trace().contains("log", {{"level", "warning"}}, m));
    h->step(presstest::kToTable + 0.1);
    EXPECT_TRUE(colliderOn(carOf(3)->transform().child(0)));
}

// One whole strip per row; the row's last part starts the press phase (the big claw's trip to the
// press, heard as "robotic_arm_smash") after its delay, and an extra wheel handled afterwards
// starts nothing more.
TEST_F(PressScene, TheLastPartStartsThePressPhaseOnceAfterItsDelay) {
    struct Row {
        std::vector<std::pair<const char*, double>> taps;  // part, wait after the tap
        double delay;                                      // from the last tap to the press phase
    };
    // The waits let each tap find its part ready: 6.2 s outlasts the claw's 6 s trip, 7.2 s
    // outlasts the 7 s until the engine's collider comes on after the cover is tapped, and a wheel
    // needs no trip. The last wait is 0. A wheel as the last part gives a delay of 4.1 s, a light
    // or the engine 6 s.
    const Row rows[] = {
        {{{"灯R", 6.2}, {"灯L", 6.2}, {"引擎盖", 7.2}, {"引擎", 6.2}, {"轮子", 0.2}, {"轮子", 0}}, 4.1},
        {{{"轮子", 0.2}, {"轮子", 0.2}, {"灯R", 6.2}, {"引擎盖", 7.2}, {"引擎", 6.2}, {"灯L", 0}}, 6},
        {{{"轮子", 0.2}, {"轮子", 0.2}, {"灯R", 6.2}, {"灯L", 6.2}, {"引擎盖", 7.2}, {"引擎", 0}}, 6},
    };
    for (const Row& row : rows) {
        SetUp();
        PressScene& s = *this;
        s.chooseAndCarry(6);
        const size_t m = s.mark();
        double lastTap = 0;
        for (auto [name, wait] : row.taps) {
            ASSERT_TRUE(s.tapPart(name)) << name;
            lastTap = engine::Time::time();
            s.h->step(wait);
        }
        const std::string last = row.taps.back().first;
        // An extra wheel on the car, tapped once the car is bare.
        engine::GameObject* car = s.manager()->chosenCar();
        // Has a wheel's name, a body and a collider, so a finger can hit it and the manager can
        // handle it. The kinematic body keeps it from falling under gravity.
        engine::GameObject* extra = engine::CreateObject("轮子", car);
        extra->transform().setLocalPosition({-0.6f, 0.6f, 0});
        extra->addComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        extra->addComponent<engine::CircleCollider2D>()->radius = 0.3f;
        s.h->step(0.3);
        ASSERT_TRUE(s.h->tap(*extra)) << last;
        // Handled at once, or at the end of the small claw's trip when the last part keeps it busy.
        EXPECT_TRUE(s.h->runUntil([&] { return extra->name() == "_轮子"; }, 6.5)) << last;
        ASSERT_TRUE(s.h->runUntil([&] { return s.plays("robotic_arm_smash", m) > 0; }, row.delay + 1))
            << last;
        // Reads the time from the trace, not the clock: waiting for the extra wheel can take about
        // 6 s, and by then the sound may already have played, so the wait above can return at
        // once.
        EXPECT_NEAR(s.soundTimes("robotic_arm_smash", m)[0] - lastTap, row.delay, 3 * kFrame) << last;
        EXPECT_TRUE(s.record()->IsDismantled());
        // Twelve seconds are twice the longest delay in the table, so a second press phase started
        // by the extra wheel would be heard before the count is checked.
        s.h->step(12);
        EXPECT_EQ(s.plays("robotic_arm_smash", m), 1u) << last;
        EXPECT_EQ(engine::UIEventListener::Get(*s.manager()->pressCarBtn).onClick.count(), 1u) << last;
    }
}

TEST_F(PressScene, PartsTappedWhileTheClawIsBusyWaitInOneSlotLatestWins) {
    chooseAndCarry(6);
    ASSERT_TRUE(tapPart("灯R"));
    const double trip = engine::Time::time();
    EXPECT_TRUE(manager()->graspBusy());
    h->step(1);
    engine::GameObject* left = part("灯L");
    engine::GameObject* leftHint = left->transform().child(0);
    ASSERT_TRUE(h->tap(*left));
    float away = 0;
    // Samples sixty frames and keeps the largest departure from scale 1, since a bounce passes
    // through its rest size and a single sample could miss it.
    for (int i = 0; i < 60; ++i, h->frames(1))
        away = std::max(away, std::fabs(leftHint->transform().localScale().x - 1));
    EXPECT_GT(away, 0.01f) << "the waiting light's hint bounces";
    EXPECT_EQ(manager()->pendingPart(), left);
    ASSERT_TRUE(tapPart("引擎盖"));
    EXPECT_EQ(manager()->pendingPart(), part("引擎盖"));
    // Handling a part puts an underscore before its name, so finding the new name is the sign that
    // the queued part was taken up.
    ASSERT_TRUE(h->runUntil([&] { return part("_引擎盖") != nullptr; }, 6))
        << "the latest part is handled at the end of the trip";
    EXPECT_NEAR(engine::Time::time() - trip, 6, 3 * kFrame);
    EXPECT_EQ(left->name(), "灯L") << "the replaced part waits for another tap";
    EXPECT_EQ(record()->lightNumber, 1);
    EXPECT_EQ(manager()->pendingPart(), nullptr);
    EXPECT_TRUE(manager()->graspBusy()) << "the cover keeps the claw busy";
}

TEST_F(PressScene, AQueuedPartThatIsGoneByTheEndOfTheTripIsSkipped) {
    chooseAndCarry(6);
    ASSERT_TRUE(tapPart("灯R"));
    h->step(1);
    ASSERT_TRUE(tapPart("灯L"));
    engine::Destroy(part("灯L"));
    // With the 1 s above this makes 6.2 s since the first tap, just past the end of the 6 s trip.
    // The claw must come out idle with its slot empty, not stuck on the destroyed part.
    h->step(5.2);
    EXPECT_FALSE(manager()->graspBusy());
    EXPECT_EQ(manager()->pendingPart(), nullptr);
    EXPECT_EQ(record()->lightNumber, 1);
}

TEST_F(PressScene, HandledPartsTheConveyorAndOtherObjectsDoNothingOnATap) {
    chooseAndCarry(6);
    engine::GameObject* wheel = part("轮子");
    ASSERT_TRUE(h->tap(*wheel));
    EXPECT_EQ(wheel->name(), "_轮子");
    size_t m = mark();
    h->step(0.3);
    ASSERT_TRUE(h->tap(*wheel));
    EXPECT_EQ(plays("click", m), 0u) << "a handled part neither clicks nor shakes";
    h->step(1.2);
    EXPECT_EQ(record()->wheelNumber, 1) << "dropped once";
    m = mark();
    ASSERT_TRUE(h->tap("传送带"));
    EXPECT_EQ(plays("click", m), 0u);
    // Objects that are not parts stay, even when tapped (a tower frame, the car body).
    engine::GameObject* frame = engine::Find("Car03");
    engine::GameObject* body = part("Body");
    for (engine::GameObject* o : {frame, body})
        manager()->OnTapPart({.finger = 0, .position = {1, 1}, .picked = o, .downPicked = o});
    // Handles are taken while all three objects live, because a raw pointer could not be tested
    // once its object is destroyed; a handle turns false instead.
    engine::Handle<engine::GameObject> wheelH(wheel), frameH(frame), bodyH(body);
    // 0.3 + 1.2 + 24.5 makes 26 s since the wheel was tapped, one second past the 25 s after which
    // it must be gone.
    h->step(24.5);
    EXPECT_FALSE(wheelH) << "a part handled at once is gone 25 s after its tap";
    EXPECT_TRUE(frameH && bodyH);
    EXPECT_FALSE(frame->isPendingDestroy() || body->isPendingDestroy());
}

// The bounce acts on a queued part's first child. An object with none must still take the slot,
// leave it at the end of the trip and, being no part, not keep the claw busy.
TEST_F(PressScene, AChildlessObjectTappedWhileBusyIsQueuedWithoutABounce) {
    chooseAndCarry(6);
    ASSERT_TRUE(tapPart("灯R"));
    engine::GameObject* bare = engine::CreateObject("Bare");
    manager()->OnTapPart({.finger = 0, .position = {1, 1}, .picked = bare, .downPicked = bare});
    EXPECT_EQ(manager()->pendingPart(), bare);
    h->step(6.2);
    EXPECT_EQ(manager()->pendingPart(), nullptr);
    EXPECT_FALSE(manager()->graspBusy());
}

TEST_F(PressScene, TheEngineCanBeTakenOnlyOnceTheCoverHasOpenedAndTheOilRan) {
    chooseAndCarry(6);
    engine::GameObject* engine = part("引擎");
    ASSERT_TRUE(tapPart("引擎盖"));
    const double t = engine::Time::time();
    h->step(3);
    EXPECT_FALSE(colliderOn(engine));
    // The result of this tap is ignored, since with the engine's collider off the finger may hit
    // something else or nothing; the unchanged name is what counts.
    h->tap(*engine);
    EXPECT_EQ(engine->name(), "引擎");
    ASSERT_TRUE(h->runUntil([&] { return colliderOn(engine); }, 5));
    EXPECT_NEAR(engine::Time::time() - t, 7, 3 * kFrame);
    EXPECT_TRUE(manager()->skel_machineOil->gameObject().activeSelf());
    h->step(0.2);
    ASSERT_TRUE(h->tap(*engine));
    EXPECT_EQ(engine->name(), "_引擎");
    EXPECT_EQ(record()->engineCover, 0);
}

// A loose part dropped on the conveyor: carried at 2 units/s; a wheel that left it is not pushed
// again on a contact within 1 s of leaving, another part is.
TEST_F(PressScene, TheConveyorCarriesLoosePartsAndLetsAWheelThatLeftItRest) {
    for (bool wheel : {true, false}) {
        SetUp();
        // The flag is static and outlives the scene, so without this reset the second pass could
        // find it true from the first and pass with no contact.
        game::Scene4EndManager::objectOnChuansongdai = false;
        engine::GameObject* p = engine::CreateObject(wheel ? "_轮子" : "_灯R");
        p->transform().setPosition({20, -5.8f, 0});
        auto* body = p->addComponent<engine::Rigidbody2D>();
        p->addComponent<engine::CircleCollider2D>()->radius = 0.45f;
        auto* loose = p->addComponent<game::Scene1CarPart>();
        loose->isWheel = wheel;
        h->step(1.0);
        EXPECT_NEAR(body->velocity().x, 2, 0.05) << wheel;
        EXPECT_TRUE(game::Scene4EndManager::objectOnChuansongdai);
        // Lifted off the belt: it stops; it lands again about 0.45 s later.
        p->transform().setPosition(p->transform().position() + engine::Vec3{0, 1.2f, 0});
        h->frames(2);
        EXPECT_NEAR(body->velocity().x, 0, 1e-3) << wheel;
        EXPECT_EQ(loose->leftConveyor(), wheel);
        // The part was lifted two frames before this wait and lands about 0.45 s later, so at 0.7
        // s it has touched the belt again but a wheel is still inside its 1 s rest.
        h->step(0.7);
        if (wheel)
            EXPECT_LT(std::fabs(body->velocity().x), 1.0f) << "not driven (it may roll on its own spin)";
        else
            EXPECT_NEAR(body->velocity().x, 2, 0.05);
        // Now about 1.5 s after leaving, past the 1 s rest, so the wheel is driven like the other
        // part.
        h->step(0.8);
        EXPECT_NEAR(body->velocity().x, 2, 0.05) << wheel << ": pushed again after a second";
    }
}

}  // namespace
