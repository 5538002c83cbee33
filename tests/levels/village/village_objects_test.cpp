// The village's small components on a road made in code: the treasure box's coin flight into the
// truck, the plant that sways only for the truck, and the wheel that loosens only bridge pieces.
#include <gtest/gtest.h>

#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "levels/village/small_village.h"

using namespace villagetest;

namespace {
// The box shows its stage through its sprite, so the test tells the stages apart by comparing this
// path with the box's own sprite fields. The box object must carry a SpriteRenderer.
const std::string& BoxSprite(const game::Scene4Treasurebox& b) {
    return b.gameObject().getComponent<engine::SpriteRenderer>()->sprite.path;
}
}  // namespace

TEST(VillageObjects, CoinsRiseSixAboveTheTargetAndLandInTheTruckAfterTheFlightTime) {
    // Zero coins is the empty-list case: the box still runs through its sprites, but the wait for
    // the empty one shrinks from 0.1 * 2 = 0.2 s to nothing, and the coin checks are skipped
    // because there is no coin to index.
    for (int coinCount : {2, 0}) {
        SCOPED_TRACE(std::to_string(coinCount) + " coins");
        SmallVillage v;
        ASSERT_TRUE(v.ok());
        game::Scene4Treasurebox& box = *v.box;
        for (int i = 0; i < coinCount; ++i) {
            engine::GameObject* coin = Make("Coin", &box.gameObject(), {0.3f * i, 0.5f, 0});
            coin->addComponent<engine::SpriteRenderer>()->setSprite("sprites/village/coin.svg");
            coin->setActive(false);
            box.coins.push_back(coin);
        }
        const double t0 = v.h.time();
        box.StartRoutine(box.IE_OpenBox(game::Scene4Treasurebox::kFlightTime));
        ASSERT_TRUE(v.h.runUntil([&] { return BoxSprite(box) == box.treasureBox2.path; }, 1));
        EXPECT_NEAR(v.h.time() - t0, 0.5, 0.04);
        EXPECT_TRUE(v.played("open_box"));
        ASSERT_TRUE(v.h.runUntil([&] { return BoxSprite(box) == box.treasureBox3.path; }, 0.2));
        // The coin timings below all count from this moment, just after the third sprite shows:
        // apex at about 0.45 s, landing between 0.86 s and 0.96 s.
        const double flightStart = v.h.time() + 0.02;
        ASSERT_TRUE(v.h.runUntil([&] { return BoxSprite(box) == box.treasureBoxEmpty.path; }, 1));
        EXPECT_NEAR(v.h.time() - flightStart, 0.1 * coinCount, 0.05) << "empty after the last coin's 0.1 s";
        if (coinCount == 0) continue;
        engine::GameObject& first = *box.coins[0];
        EXPECT_EQ(first.transform().parent(), box.collectTarget.get()) << "re-parented to the target";
        EXPECT_EQ(first.getComponent<engine::SpriteRenderer>()->sortingOrder, 0);
        // The coin now hangs under the target, so its local y is its height above the target,
        // whatever the truck's position.
        v.h.runUntil([&] { return v.h.time() >= flightStart + 0.45; }, 1);
        EXPECT_NEAR(first.transform().localPosition().y, 6, 0.15) << "the apex";
        // The sorting order was 0 on the way up; just past the apex it jumps to 101, so the coin
        // falls in front of what it rose behind.
        v.h.frames(2);
        EXPECT_EQ(first.getComponent<engine::SpriteRenderer>()->sortingOrder, 101);
        // The mark moves forward so that the sounds of the opening don't count as landings.
        v.markNow();
        v.h.runUntil([&] { return v.h.time() >= flightStart + 0.86; }, 1);
        EXPECT_TRUE(first.activeSelf());
        EXPECT_FALSE(v.played("collect_coin"));
        v.h.step(0.1);
        EXPECT_FALSE(first.activeSelf()) << "landed in the truck";
        EXPECT_NEAR(first.transform().localPosition().x, 0, 0.05);
        EXPECT_EQ(v.playedCount("collect_coin"), 1u);
        // The second coin left 0.1 s after the first, so another 0.2 s covers its landing and
        // brings the count to two.
        v.h.step(0.2);
        EXPECT_EQ(v.playedCount("collect_coin"), 2u);
        EXPECT_FALSE(box.coins[1]->activeSelf());
        v.h.step(0.5);
        EXPECT_NEAR(box.treasure->color.a, 0, 0.01) << "the treasure faded";
    }
}

TEST(VillageObjects, OnlyTheTruckSwaysAPlantAndOnlyBridgePiecesComeLoose) {
    SmallVillage v;
    ASSERT_TRUE(v.ok());
    engine::GameObject* plantObj = Make("Fern", nullptr, {0, 90, 0});
    auto* skel = plantObj->addComponent<engine::SkeletonAnimation>();
    auto* plant = plantObj->addComponent<game::Scene4Plant>();
    plant->animationName = "sway";
    v.h.frames(1);
    // The second loop reuses this struct, where "sways" stands for "the piece comes loose".
    struct Row {
        const char* name;
        bool sways;
    };
    // The lower-case row shows that the match on the name is case-sensitive.
    for (const Row& r : {Row{"Lajiche", true}, Row{"FrontWheel", false}, Row{"lajiche", false}}) {
        SCOPED_TRACE(r.name);
        engine::GameObject* other = Make(r.name, nullptr, {0, 95, 0});
        auto* c = other->addComponent<engine::BoxCollider2D>();
        v.markNow();
        // The handlers are called directly, without physics; a request from either entering or
        // leaving satisfies the check.
        plant->OnTriggerEnter2D(*c);
        plant->OnTriggerExit2D(*c);
        // Without skeleton data the skeleton reports each request it could not play.
        EXPECT_EQ(v.logged("set animation 'sway'", v.mark), r.sways);
        engine::Destroy(other);
    }
    (void)skel;
    for (const Row& r : {Row{"bridge", true}, Row{"Bridge", false}, Row{"stone", false}}) {
        SCOPED_TRACE(r.name);
        engine::GameObject* wheelObj = Make("Wheel", nullptr, {0, 100, 0});
        auto* wheel = wheelObj->addComponent<game::Scene4Wheel>();
        engine::GameObject* piece = Make(r.name, nullptr, {0, 99, 0});
        auto* c = piece->addComponent<engine::BoxCollider2D>();
        // The collision is filled in by hand with just the collider, which is enough for the wheel
        // to find the piece it hit.
        engine::Collision2D hit;
        hit.collider = c;
        wheel->OnCollisionEnter2D(hit);
        EXPECT_EQ(piece->getComponent<engine::Rigidbody2D>() != nullptr, r.sways);
        // A second hit on the same piece must leave the body count as it was: still one for
        // "bridge", still none for the others.
        wheel->OnCollisionEnter2D(hit);
        EXPECT_EQ(piece->getComponents<engine::Rigidbody2D>().size(), r.sways ? 1u : 0u) << "one body, kept";
    }
}
