// The bottle game's stages as a child plays them: bottles breaking into pieces, the push button
// (only its own finger lets go), the pieces pushed into the pot and counted once, the fire button
// (a cool-down, any finger ends it, only held steps heat), the injectors answering taps and
// downward swipes on their own names only, and the end: "Game Over", the celebration and "title".
#include <gtest/gtest.h>

#include "bottle_game.h"
#include "engine/physics/rigidbody2d.h"
#include "game/framework/scenery/collider2d_event.h"

namespace {

using namespace bottletest;

TEST(BottleStages, BottlesBreakOnTheCrusherAndFallIntoThePoolOnceAllHaveCome) {
    BottleGame g;
    const size_t m0 = g.mark();
    g.h.step(5.5);  // the first bottle came at 1 s, broke 0.3 s after landing, its pieces fall 2.5 s later
    engine::GameObject& first = *g.m->bottles[0];
    EXPECT_EQ(first.getComponent<engine::Rigidbody2D>(), nullptr) << "the bottle's own body is gone";
    for (auto& piece : first.children())
        EXPECT_EQ(piece->getComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(g.soundTimes("tire_broke", m0).size(), 1u);
    EXPECT_FALSE(g.soundTimes("bottle_drop_on1", m0).size() + g.soundTimes("bottle_drop_on2", m0).size() +
                     g.soundTimes("bottle_drop_on3", m0).size() ==
                 0)
        << "the landing sounded";
    g.toPushStage();
    EXPECT_FALSE(g.m->smashCollider->activeSelf());
    EXPECT_NEAR(BottleGame::at(engine::Camera::main()->gameObject()).y,
                BusinessZoneRecycyleManager::kCameraDownY, 1e-3);
    g.h.step(2);
    for (auto& b : g.m->bottles)
        for (auto& piece : b->children()) EXPECT_LT(BottleGame::at(*piece).y, -1) << "down in the pool";
}

TEST(BottleStages, OnlyThePushingFingerLetsGoOfThePush) {
    struct Case {
        int lifted;  // which of the two fingers lifts first
        bool stillPushing;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.lifted);
        BottleGame g;
        g.toPushStage();
        g.h.down(g.point("PushBtn"), 0);
        g.h.down({900, 600}, 1);  // a second finger elsewhere
        g.h.frames(2);
        EXPECT_FLOAT_EQ(g.m->areaEffect->forceMagnitude, BusinessZoneRecycyleManager::kPushForce);
        EXPECT_FLOAT_EQ(g.m->areaEffectVertical->forceMagnitude,
                        BusinessZoneRecycyleManager::kPushForceVertical);
        EXPECT_FALSE(g.m->pushBtnOn->activeSelf());
        g.h.up(c.lifted);
        g.h.frames(2);
        EXPECT_EQ(g.m->areaEffect->forceMagnitude > 0, c.stillPushing);
        EXPECT_EQ(g.m->pushBtnOn->activeSelf(), !c.stillPushing);
    }
}

TEST(BottleStages, PushingCarriesThePiecesIntoThePotAndEachIsCountedOnce) {
    BottleGame g;
    g.toPushStage();
    g.h.step(2);
    const float before = BottleGame::at(*g.m->bottles[0]->transform().child(1)).x;
    g.h.down(g.point("PushBtn"));
    g.h.step(1);
    EXPECT_GT(BottleGame::at(*g.m->bottles[0]->transform().child(1)).x, before + 1)
        << "the push moves them right";
    ASSERT_TRUE(g.h.runUntil([&] { return g.m->fireHandlersOn(); }, 60));
    g.h.up();
    EXPECT_GE(static_cast<int>(g.m->piecesInHeatWater.size()), g.m->needPushedNumbers);
    engine::GameObject* pot = engine::Find("Pot");
    for (auto& piece : g.m->piecesInHeatWater) {
        EXPECT_EQ(piece->getComponent<game::Collider2DEvent>(), nullptr) << "its relay is gone";
        EXPECT_NEAR(BottleGame::at(*piece).x, BottleGame::at(*pot).x, 1.3) << "inside the pot";
    }
    // A piece taken out and dropped back in is not counted again.
    engine::GameObject& again = *g.m->piecesInHeatWater.front();
    again.transform().setPosition(BottleGame::at(*pot) + engine::Vec3{0, 2.5f, 0});
    g.h.step(1.5);
    int seen = 0;
    for (auto& piece : g.m->piecesInHeatWater) seen += piece.get() == &again;
    EXPECT_EQ(seen, 1);
    EXPECT_NEAR(BottleGame::at(engine::Camera::main()->gameObject()).x,
                BusinessZoneRecycyleManager::kCameraFireX, 1e-3);
}

TEST(BottleStages, WithNothingToPushThePushStageEndsAtItsFirstCheck) {
    BottleGame g;
    g.m->needPushedNumbers = 0;
    // The push stage opens 1 s after the camera came down, 1 + 3 x 3.8 + 1 s after the start.
    ASSERT_TRUE(g.h.runUntil([&] { return g.m->fireHandlersOn(); }, 20));
    EXPECT_NEAR(g.now(), 1 + 3 * BusinessZoneRecycyleManager::kBottleEvery + 1, 0.05);
    EXPECT_FALSE(g.m->pushHandlersOn());
}

TEST(BottleStages, TheFireCoolsDownEndsWithAnyFingerAndCountsOnlyHeldSteps) {
    BottleGame g;
    g.pushAll();
    // Held before the heating has begun: nothing is counted.
    g.h.hold(g.point("FireBtn"), 0.3);
    EXPECT_EQ(g.m->heatSteps, 0);
    ASSERT_TRUE(g.h.runUntil([&] { return g.m->heatStarted(); }, 3));
    g.h.step(0.6);
    // A short press: the roar never starts, and a press right after the release is ignored.
    size_t m0 = g.mark();
    g.h.down(g.point("FireBtn"), 0);
    g.h.step(0.2);
    EXPECT_TRUE(g.m->isFiring);
    g.h.down({300, 600}, 1);
    g.h.up(1);  // another finger lifts: the fire ends
    g.h.frames(2);
    EXPECT_FALSE(g.m->isFiring);
    g.h.up(0);
    g.h.frames(1);
    const float counted = g.m->heatSteps;
    EXPECT_GT(counted, 5);
    EXPECT_LT(counted, 15);
    g.h.tap("FireBtn");
    EXPECT_FALSE(g.m->isFiring) << "within 0.5 s of the release";
    g.h.step(1);
    EXPECT_TRUE(g.soundTimes("spitfire_loop", m0).empty());
    EXPECT_EQ(g.m->heatSteps, counted) << "steps without the button held count nothing";
    // Held through the rest: the fires start 1 s after the fiftieth held step.
    m0 = g.mark();
    g.h.down(g.point("FireBtn"));
    ASSERT_TRUE(g.h.runUntil([&] { return g.m->heatSteps >= 50; }, 3));
    const double fifty = g.now();
    EXPECT_FALSE(g.soundTimes("spitfire_loop", m0).empty());
    g.h.step(1.2);
    g.h.up();
    const auto fires = g.soundTimes("wood_fire_loop", m0);
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_NEAR(fires[0] - fifty, 1, 0.05);
    // The pot heats up: the hot water rises into it.
    g.h.step(5);
    EXPECT_NEAR(g.m->heatWater->transform().localPosition().y, 3.3f, 1e-3);
    EXPECT_NEAR(g.m->waterInPotPointer->transform().localPosition().y, 2, 1e-3);
}

TEST(BottleStages, InjectorsAnswerTapsAndDownwardSwipesOnTheirOwnNamesOnly) {
    EXPECT_EQ(BusinessZoneRecycyleManager::InjectorIndex("0", 3), 0);
    EXPECT_EQ(BusinessZoneRecycyleManager::InjectorIndex("2", 3), 2);
    for (const char* bad : {"3", "x", "", "-1", "1a", " 1", "99999999999"})
        EXPECT_FALSE(BusinessZoneRecycyleManager::InjectorIndex(bad, 3).has_value()) << "'" << bad << "'";

    BottleGame g;
    g.toInjectors();
    auto& inj = g.machine->m_injectors;
    g.h.tap("0");
    g.h.frames(2);
    EXPECT_EQ(inj[0].canInjectTimes, 1) << "a tap shoots";
    // An injector renamed or untagged does not answer.
    engine::GameObject* one = engine::Find("1");
    one->setName("x");
    g.h.tap(*one);
    one->setName("1");
    one->setTag("Untagged");
    g.h.tap(*one);
    g.h.frames(2);
    EXPECT_EQ(inj[1].canInjectTimes, 2);
    one->setTag("Interactive");
    // A swipe up does nothing; a swipe down of many moves gives one shot.
    const engine::Vec2 two = g.point("2");
    g.h.drag(two, two + engine::Vec2{0, 120}, 0.3);
    g.h.frames(2);
    EXPECT_EQ(inj[2].canInjectTimes, 2);
    g.h.drag(two, two - engine::Vec2{0, 120}, 0.3);
    g.h.frames(2);
    EXPECT_EQ(inj[2].canInjectTimes, 1);
    EXPECT_TRUE(inj[2].isOperating);
}

TEST(BottleStages, TheLastShotEndsTheGameWithTheCelebrationAndTheTitle) {
    BottleGame g;
    g.toInjectors();
    const size_t m0 = g.mark();
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"0", "1", "2"}) g.h.tap(name);
        g.h.step(4);
    }
    const double over = g.logTime("Game Over", m0);
    ASSERT_GT(over, 0);
    g.h.step(8);
    double cheer = -1, exp = -1, load = -1;
    for (const auto& e : g.h.events("sound_play", m0))
        if (e["clip"] == "victory" && cheer < 0) cheer = e["t"];
    for (const auto& e : g.h.events("analytics", m0))
        if (e["name"] == "EndExpBusinessZone" && exp < 0) exp = e["t"];
    for (const auto& e : g.h.events("scene_load_request", m0))
        if (e["scene"] == "title" && e["type"] == "LoadingCacheStreamFadeAsync" && load < 0) load = e["t"];
    EXPECT_NEAR(cheer - over, 3, 0.05);
    EXPECT_NEAR(exp - over, 3, 0.05);
    EXPECT_NEAR(load - over, 3, 0.05) << "the request, with its 4 s delay";
    EXPECT_EQ(g.h.trace().count("scene_load_request", m0), 1u);
    ASSERT_TRUE(g.h.runUntilScene("title", 10));
}

}  // namespace
