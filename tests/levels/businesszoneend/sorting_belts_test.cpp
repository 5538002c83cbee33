// The sorting hall's start and its belts: the sweeper drives in and tips its rubbish out, the
// camera comes down to the belts, each belt carries a piece the way it should (the middle belt
// brings food and plastic back and lets paper ride on), and a piece's hit sound is throttled.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/vehicles/saodiche_controller.h"
#include "sorting_hall.h"

namespace {

using namespace sortingtest;

TEST(SortingBelts, EachSurfaceGivesTheVelocityOfItsTable) {
    const engine::Vec2 still{0.3f, -2};
    struct Case {
        const char* surface;
        RubbishType type;
        engine::Vec2 want;
    };
    const Case cases[] = {
        {Scene2Rubbish::kUpperBelt, RubbishType::Paper, {2, 0}},
        {Scene2Rubbish::kUpperBelt, RubbishType::Food, {2, 0}},
        {Scene2Rubbish::kSweeperSurface, RubbishType::Plastic, {2, 0}},
        {Scene2Rubbish::kLowerBelt, RubbishType::Food, {2, 0}},
        {Scene2Rubbish::kLowerBelt, RubbishType::Paper, {2, 0}},
        {Scene2Rubbish::kMiddleBelt, RubbishType::Paper, {2, 0}},
        {Scene2Rubbish::kMiddleBelt, RubbishType::Food, {-1, 0}},
        {Scene2Rubbish::kMiddleBelt, RubbishType::Plastic, {-1, 0}},
        {"Floor", RubbishType::Food, still},
        {"FoodBox", RubbishType::Plastic, still},
        {"传送带", RubbishType::Food, still},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.surface) + " type " + std::to_string(static_cast<int>(c.type)));
        const engine::Vec2 v = Scene2Rubbish::BeltVelocity(c.surface, c.type, 2, still);
        EXPECT_FLOAT_EQ(v.x, c.want.x);
        EXPECT_FLOAT_EQ(v.y, c.want.y);
    }
}

TEST(SortingBelts, TheSweeperStopsOpensItsBinAndTheRubbishComesDownTheBeltsWhileTheCameraPans) {
    Hall s;
    auto* sweeper = s.m->m_saodiche.get();
    ASSERT_NE(sweeper, nullptr);
    const float startX = Hall::at(sweeper->gameObject()).x;
    engine::GameObject& first = *s.m->lajidui.front();
    EXPECT_NEAR(first.transform().localScale().x, 0.8f, 1e-4);
    s.h.step(5);
    const float stopX = Hall::at(sweeper->gameObject()).x;
    EXPECT_GT(stopX - startX, 6) << "drove in";
    EXPECT_NEAR(s.m->saodicheDoor->transform().localEulerAngles().z, 86, 0.5) << "the bin's back is open";
    s.h.step(0.5);
    EXPECT_NEAR(Hall::at(sweeper->gameObject()).x, stopX, 0.05) << "and stands";

    s.h.runUntil([&] { return s.now() >= 9.1; }, 10);
    EXPECT_NEAR(Hall::at(engine::Camera::main()->gameObject()).x, Scene2EndManager::kPanX, 0.01);
    s.toTouch();
    EXPECT_NEAR(Hall::at(engine::Camera::main()->gameObject()).y, Scene2EndManager::kPanY, 0.01);
    EXPECT_GE(s.now(), 15) << "the pieces listen once the camera is down";

    // Every piece fell out, swelled twice (one swell per collider) and rides the belts.
    for (auto& p : s.m->lajidui) {
        // The second swell starts from wherever the first has got to.
        EXPECT_GT(p->transform().localScale().x, 0.92f) << "swelled twice";
        EXPECT_LE(p->transform().localScale().x, 1.0001f);
        EXPECT_LT(Hall::at(*p).y, -4) << "out of the bin";
        EXPECT_GT(Hall::at(*p).x, -7.5f);
    }
    EXPECT_EQ(s.soundTimes("cabin_door_open").size(), 1u);
    EXPECT_EQ(s.soundTimes("blue_belt").size(), 1u);
    EXPECT_NEAR(s.soundTimes("yellow_belt").at(0) - s.soundTimes("yellow_belt_in").at(0), 1.24, 0.02);
}

TEST(SortingBelts, TheBeltWheelsTurn) {
    Hall s;
    engine::GameObject* wheel = s.m->wheels_Green.at(2).get();
    s.h.step(0.4);
    const float a = wheel->transform().localEulerAngles().z;
    s.h.step(0.25);
    EXPECT_GT(std::fabs(std::remainder(wheel->transform().localEulerAngles().z - a, 360.0f)), 30);
}

TEST(SortingBelts, TheMiddleBeltBringsFoodBackAtHalfSpeedAndCarriesPaperOn) {
    Hall s;
    engine::GameObject* food = nullptr;
    engine::GameObject* paper = nullptr;
    for (auto& p : s.m->lajidui) {
        auto t = Hall::rubbish(*p).m_rubbishType;
        if (t == RubbishType::Food && !food) food = p.get();
        if (t == RubbishType::Paper && !paper) paper = p.get();
    }
    ASSERT_TRUE(food && paper);
    ASSERT_TRUE(s.h.runUntil(
        [&] {
            return paper->getComponent<engine::Rigidbody2D>()->bodyType == engine::RigidbodyType2D::Dynamic;
        },
        15));
    s.h.step(0.5);
    // Both set down on the empty middle belt, apart; the lower belt is told to let the food through.
    engine::Collider2D* lower = engine::Find(Scene2Rubbish::kLowerBelt)->getComponent<engine::Collider2D>();
    Hall::rubbish(*food).ignoreCollision = engine::Handle<engine::Collider2D>(lower);
    auto place = [](engine::GameObject& piece, engine::Vec3 at) {
        piece.transform().setPosition(at);
        piece.transform().setRotation(engine::Quat::identity());
        Hall::rubbish(piece).rig->setVelocity({0, 0});
    };
    place(*food, {6, -8.3f, 0});
    place(*paper, {9, -8.4f, 0});
    s.h.step(0.5);
    const float foodX = Hall::at(*food).x, paperX = Hall::at(*paper).x;
    s.h.step(1);
    EXPECT_NEAR(Hall::at(*food).x - foodX, -Hall::rubbish(*food).moveSpeed / 2, 0.15) << "food comes back";
    EXPECT_NEAR(Hall::at(*paper).x - paperX, Hall::rubbish(*paper).moveSpeed, 0.15) << "paper rides on";
    EXPECT_TRUE(
        engine::Physics2D::GetIgnoreCollision(*lower, *food->getComponent<engine::PolygonCollider2D>()));
    // Off the middle belt's left end the food falls through the lower belt onto the floor.
    s.h.step(6);
    EXPECT_LT(Hall::at(*food).y, -14) << "passed the lower belt it ignores";
}

TEST(SortingBelts, APieceSoundsItsHitsAtMostEveryOneAndAHalfSeconds) {
    Hall s;
    s.h.step(40);  // the bottle lands in the bin, on the feeder, on every belt and on other pieces
    const auto times = s.soundTimes("plastic_res1");
    ASSERT_GE(times.size(), 2u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], Scene2Rubbish::kHitSoundGap);
}

}  // namespace
