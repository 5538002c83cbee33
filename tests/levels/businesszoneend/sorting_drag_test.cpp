// Dragging rubbish in the sorting hall: a piece let go over its own box flies in and is sorted,
// anywhere else it falls back with a whoosh and can be picked again; the finger's piece stays in
// the drag rectangle; every finger drags its own piece; nothing listens before the camera is down.
#include <gtest/gtest.h>

#include "engine/physics/polygon_collider2d.h"
#include "sorting_hall.h"

namespace {

using namespace sortingtest;

struct Release {
    const char* what;
    RubbishType type;
    engine::Vec3 over;
    bool sorted;
};

class SortingRelease : public ::testing::TestWithParam<Release> {};

TEST_P(SortingRelease, APieceGoesIntoItsOwnBoxOrFallsBack) {
    const Release c = GetParam();
    Hall s;
    s.toTouch();
    s.untilInReach(c.type);
    engine::GameObject* piece = s.piece(c.type);
    ASSERT_NE(piece, nullptr);
    Scene2Rubbish& r = Hall::rubbish(*piece);
    const size_t m = s.mark();
    s.carry(*piece, c.over);
    EXPECT_TRUE(r.isPressed) << "on its way";
    s.h.step(3.5);
    if (c.sorted) {
        const engine::Vec3 box =
            c.type == RubbishType::Food ? Scene2Rubbish::kFoodTarget : Scene2Rubbish::kPlasticTarget;
        EXPECT_EQ(piece->name(), Scene2Rubbish::kSortedName);
        EXPECT_NEAR(Hall::at(*piece).x, box.x, 1.1) << "inside its box";
        EXPECT_GT(Hall::at(*piece).y, -15.3);
        EXPECT_LT(Hall::at(*piece).y, -13.3);
        EXPECT_TRUE(s.soundTimes("whoosh", m).empty());
    } else {
        EXPECT_EQ(piece->name(), Scene2Rubbish::kUnsortedName);
        EXPECT_EQ(s.soundTimes("whoosh", m).size(), 1u);
        EXPECT_LT(Hall::at(*piece).y, -10) << "fell back below the release point";
    }
    EXPECT_FALSE(r.isPressed);
    EXPECT_TRUE(piece->getComponent<engine::PolygonCollider2D>()->enabled()) << "physics restored";
    EXPECT_EQ(r.rig->gravityScale, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortingRelease,
    ::testing::Values(Release{"FoodInFoodBox", RubbishType::Food, kFoodBoxAt, true},
                      Release{"FoodInPlasticBox", RubbishType::Food, kPlasticBoxAt, false},
                      Release{"PlasticInPlasticBox", RubbishType::Plastic, kPlasticBoxAt, true},
                      Release{"PlasticInFoodBox", RubbishType::Plastic, kFoodBoxAt, false},
                      Release{"FoodBetweenBelts", RubbishType::Food, kBetweenBelts, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SortingDrag, APieceThatFellBackCanBeSortedAfterwards) {
    Hall s;
    s.toTouch();
    s.untilInReach(RubbishType::Plastic);
    engine::GameObject* piece = s.piece(RubbishType::Plastic);
    ASSERT_NE(piece, nullptr);
    engine::Handle<engine::GameObject> h(piece);
    s.carry(*piece, kFoodBoxAt);
    s.h.step(3.5);
    ASSERT_EQ(piece->name(), Scene2Rubbish::kUnsortedName);
    ASSERT_TRUE(s.h.runUntil([&] { return Hall::at(*h).y > -12.5f && Hall::at(*h).x < 12; }, 20))
        << "back on a belt";
    s.carry(*piece, kPlasticBoxAt);
    s.h.step(3.5);
    EXPECT_EQ(piece->name(), Scene2Rubbish::kSortedName);
}

TEST(SortingDrag, TheHeldPieceStaysInsideTheDragRectangle) {
    Hall s;
    s.toTouch();
    s.untilInReach(RubbishType::Food);
    engine::GameObject* piece = s.piece(RubbishType::Food);
    ASSERT_NE(piece, nullptr);
    const engine::Vec4 r = s.m->partDragRange;
    // The rectangle reaches past the screen on the left; on the other three sides the screen
    // reaches past the rectangle.
    const engine::Vec2 size{1334, 750};
    s.h.down(Hall::screen(Hall::at(*piece)));
    s.h.frames(1);
    s.h.move({size.x - 2, size.y - 2});
    s.h.step(0.5);  // 0.7 of the way each fixed step
    EXPECT_NEAR(Hall::at(*piece).x, r.z, 0.01);
    EXPECT_NEAR(Hall::at(*piece).y, r.w, 0.01);
    s.h.move({2, 2});
    s.h.step(0.5);
    EXPECT_NEAR(Hall::at(*piece).y, r.y, 0.01);
    EXPECT_GE(Hall::at(*piece).x, r.x);
    EXPECT_LT(Hall::at(*piece).x, r.x + 0.2f) << "at the screen's left edge";
    s.h.up();
}

TEST(SortingDrag, TwoFingersDragTwoPiecesAndASecondFingerOnAHeldPieceDoesNothing) {
    Hall s;
    s.toTouch();
    s.untilInReach(RubbishType::Plastic);
    engine::GameObject* plastic = s.piece(RubbishType::Plastic);
    s.h.runUntil([&] { return s.piece(RubbishType::Food) != nullptr; }, 20);
    engine::GameObject* food = s.piece(RubbishType::Food);
    ASSERT_TRUE(food && plastic);
    s.h.down(Hall::screen(Hall::at(*food)), 0);
    s.h.frames(1);
    s.h.down(Hall::screen(Hall::at(*plastic)), 1);
    s.h.frames(1);
    s.h.move(Hall::screen(kFoodBoxAt), 0);
    s.h.move(Hall::screen(kPlasticBoxAt), 1);
    s.h.step(0.5);
    EXPECT_NEAR(Hall::at(*food).x, kFoodBoxAt.x, 0.05);
    EXPECT_NEAR(Hall::at(*plastic).x, kPlasticBoxAt.x, 0.05);
    // A third finger on the held food piece: the piece keeps following its own finger.
    s.h.down(Hall::screen(Hall::at(*food)), 2);
    s.h.frames(1);
    s.h.move(Hall::screen(kBetweenBelts), 2);
    s.h.step(0.5);
    EXPECT_NEAR(Hall::at(*food).x, kFoodBoxAt.x, 0.05);
    s.h.up(2);
    s.h.up(0);
    s.h.up(1);
    s.h.step(3.5);
    EXPECT_EQ(food->name(), Scene2Rubbish::kSortedName);
    EXPECT_EQ(plastic->name(), Scene2Rubbish::kSortedName);
}

TEST(SortingDrag, NothingIsPickedBeforeTheCameraIsDownAndTheHintsShowOnlyWithoutAPress) {
    Hall s;
    // Just before the camera arrives, a piece on the upper belt is in view but does not listen.
    ASSERT_TRUE(s.h.runUntil([&] { return s.now() >= 14.6; }, 15));
    engine::GameObject* early = nullptr;
    for (auto& p : s.m->lajidui)
        if (Hall::at(*p).y < -6 && Hall::at(*p).y > -7) early = p.get();
    ASSERT_NE(early, nullptr);
    s.h.down(Hall::screen(Hall::at(*early)));
    s.h.frames(2);
    EXPECT_FALSE(Hall::rubbish(*early).isPressed);
    s.h.up();
    // No press until 21 s: both swipe hints are shown.
    s.h.runUntil([&] { return s.now() >= 21.3; }, 8);
    for (auto& g : s.m->fingerGuideSlides) {
        EXPECT_TRUE(g->activeSelf());
        EXPECT_NE(g->transform().find("Hand/Pivot/Finger/HandSprite"), nullptr);
    }
}

TEST(SortingDrag, APressBeforeTheHintsComeTakesTheirHandsAway) {
    Hall s;
    s.toTouch();
    s.untilInReach(RubbishType::Food);
    engine::GameObject* piece = s.piece(RubbishType::Food);
    ASSERT_NE(piece, nullptr);
    s.carry(*piece, kBetweenBelts);
    s.h.runUntil([&] { return s.now() >= 21.3; }, 8);
    for (auto& g : s.m->fingerGuideSlides)
        EXPECT_EQ(g->transform().childCount(), 0u) << "nothing left to show";
}

}  // namespace
