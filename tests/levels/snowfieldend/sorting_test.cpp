// Sorting by the child in the snowfield's end scene: a carried piece is judged by what is under
// the finger when it lifts, a tap sends a piece into its own box, a settled piece counts as its own
// box for later drops, and a piece follows only the finger that picked it.
#include <gtest/gtest.h>

#include "sorting_scene.h"

namespace snowfieldendtest {
namespace {

// Sorts pieces the way a child would, by carrying or tapping, and then checks where each came to
// rest, what it is called and how many of its kind are left. Every case loads a new scene, so the
// counts start from 6 plastic and 3 wood. A piece that settles takes its box's name, which is what
// lets later drops land on it. Waits follow the flight times, so they must change together with
// those.
struct BoxBounds {
    float left, right, bottom, top;
};
// The lift points lie within these bounds: kOverPlasticBox at (15.5, -3.6) here and kOverWoodBox
// at (21.9, 0.6) in the next.
constexpr BoxBounds kPlasticBoxInside{13.9f, 17.1f, -5.1f, -2.2f};
constexpr BoxBounds kWoodBoxInside{20.3f, 23.5f, -1.3f, 1.9f};

void expectInside(const engine::Vec3& p, const BoxBounds& b, const char* what) {
    EXPECT_TRUE(p.x > b.left && p.x < b.right && p.y > b.bottom && p.y < b.top)
        << what << " lies at (" << p.x << ", " << p.y << ")";
}

struct LiftCase {
    const char* name;
    size_t piece;
    engine::Vec3 liftOver;
    bool taken;
};

TEST(SnowfieldEndSorting, ALiftIsJudgedByTheBoxUnderTheFinger) {
    const LiftCase cases[] = {
        {"plastic over the plastic box", kBottle, kOverPlasticBox, true},
        {"plastic over the wood box", kBottle, kOverWoodBox, false},
        {"plastic over nothing", kBottle, kInTheSky, false},
        {"wood over the wood box", kPlank, kOverWoodBox, true},
        {"wood over the plastic box", kPlank, kOverPlasticBox, false},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        SortingScene s;
        s.toSorting();
        s.untilShown(c.piece);
        Scene5Rubbish& p = s.piece(c.piece);
        const bool plastic = p.m_type == Type::Plastic;
        s.carry(p, c.liftOver);
        if (c.taken) {
            s.h.step(1.5);
            expectInside(s.at(p), plastic ? kPlasticBoxInside : kWoodBoxInside, "the dropped piece");
            EXPECT_EQ(p.name(), plastic ? "PlasticBox" : "WoodBox");
            // One piece taken lowers its own kind by one: a bottle leaves 5 and 3, a plank 6 and
            // 2.
            EXPECT_EQ(s.m->plasticNumber, plastic ? 5 : 6);
            EXPECT_EQ(s.m->woodNumber, plastic ? 3 : 2);
        } else {
            // Stops just short of landing, since the piece starts to fall once it is home. The
            // tolerance of 0.4 allows for the last bit of the flight.
            s.h.step(0.95);  // the flight home takes 1 s
            const engine::Vec3 at = s.at(p);
            EXPECT_NEAR(at.x, Scene5Rubbish::kHomePoint.x, 0.4);
            EXPECT_NEAR(at.y, Scene5Rubbish::kHomePoint.y, 0.4);
            EXPECT_FALSE(p.isCollected);
            EXPECT_EQ(p.name(), "Laji");
            // Both kinds together are still 9, so a refused piece was counted for neither box.
            EXPECT_EQ(s.m->plasticNumber + s.m->woodNumber, 9);
            s.h.step(1.5);
            EXPECT_LT(s.at(p).y, 2.5f) << "back home, the piece falls onto the conveyor again";
        }
    }
}

TEST(SnowfieldEndSorting, ATapSendsEachKindIntoItsOwnBox) {
    for (size_t i : {kBottle, kPlank}) {
        SortingScene s;
        s.toSorting();
        s.untilShown(i);
        Scene5Rubbish& p = s.piece(i);
        const bool plastic = p.m_type == Type::Plastic;
        SCOPED_TRACE(plastic ? "plastic" : "wood");
        ASSERT_TRUE(s.h.tap(p.gameObject()));
        s.h.step(0.9);
        // Looked at in mid-flight: a piece slid straight down to the plastic box would be well
        // below this height.
        EXPECT_GT(s.at(p).y, 1.5f) << "the piece flies up in an arc";
        s.h.step(1.6);
        expectInside(s.at(p), plastic ? kPlasticBoxInside : kWoodBoxInside, "the tapped piece");
        EXPECT_TRUE(p.isCollected);
        EXPECT_EQ(s.m->plasticNumber, plastic ? 5 : 6);
        EXPECT_EQ(s.m->woodNumber, plastic ? 3 : 2);
    }
}

TEST(SnowfieldEndSorting, ASettledPieceCountsAsItsOwnBoxForLaterDrops) {
    SortingScene s;
    s.toSorting();
    s.untilShown(kBottle);
    ASSERT_TRUE(s.h.tap(s.piece(kBottle).gameObject()));  // keeps the check box free
    s.untilShown(kPlank);
    Scene5Rubbish& plank = s.piece(kPlank);
    s.carry(plank, kOverWoodBox);
    s.h.step(2);
    // Asserted because the rest of the test relies on the plank having settled under its new name.
    ASSERT_EQ(plank.name(), "WoodBox");
    ASSERT_EQ(s.m->woodNumber, 2);

    s.untilShown(kCup);
    Scene5Rubbish& cup = s.piece(kCup);
    // Aimed at the plank itself rather than at the box, so the piece lying there decides.
    s.carry(cup, s.at(plank));
    s.h.step(0.95);
    EXPECT_NEAR(s.at(cup).y, Scene5Rubbish::kHomePoint.y, 0.4) << "plastic dropped on settled wood goes home";
    EXPECT_EQ(s.m->plasticNumber, 5);
    // With the 0.95 s before, this passes the 1 s flight home, so the cup is loose again and can
    // be tapped away before it reaches the check box.
    s.h.step(0.3);
    ASSERT_TRUE(s.h.tap(cup.gameObject()));

    s.untilShown(kLog);
    Scene5Rubbish& log = s.piece(kLog);
    s.carry(log, s.at(plank));
    s.h.step(1.5);
    expectInside(s.at(log), kWoodBoxInside, "wood dropped on settled wood");
    // The plank took the count from 3 to 2 and the log takes it to 1.
    EXPECT_EQ(s.m->woodNumber, 1);
}

TEST(SnowfieldEndSorting, APieceFollowsOnlyTheFingerThatPickedIt) {
    SortingScene s;
    s.toSorting();
    s.untilShown(kBottle);
    Scene5Rubbish& p = s.piece(kBottle);
    const engine::Vec2 start = s.screen(p);
    s.h.down(start, 0);
    s.h.frames(2);
    ASSERT_EQ(s.m->heldPiece(), &p);
    // A second finger goes down elsewhere while the first still holds the bottle.
    s.h.down(s.screen(kInTheSky), 1);
    const engine::Vec3 target{12, 3, 0};
    for (int i = 0; i < 30; ++i) {
        s.h.move(s.screen(target), 0);
        s.h.move(s.screen(kOverWoodBox), 1);
        s.h.frames(1);
    }
    const engine::Vec3 at = s.at(p);
    const engine::Vec3 grab = at - target;  // the piece keeps its grab offset from the finger
    // Had the piece followed the second finger to (21.9, 0.6), the sum would be about 9.9 + 2.4 =
    // 12.3, far over the limit.
    EXPECT_LT(std::abs(grab.x) + std::abs(grab.y), 1.2f) << "at (" << at.x << ", " << at.y << ")";
    s.h.up(1);
    s.h.frames(2);
    EXPECT_EQ(s.m->heldPiece(), &p) << "the other finger's lift drops nothing";
    s.h.up(0);
    s.h.step(0.2);
    EXPECT_EQ(s.m->heldPiece(), nullptr);
}

}  // namespace
}  // namespace snowfieldendtest
