// The plant's flow seen by the child: the truck tips three piles (the second and third drawn at
// random) where they can be tapped, only a delivered pile starts a crane cycle, the claw carries
// it into the smasher whose parts drop onto the belt one by one, and a cycle stays open while a
// part lies on the belt.
#include <set>
#include <utility>

#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/levels/villageend/plant_scene.h"

namespace planttest {
namespace {

using game::Scene4EndManager;
using M = Scene4EndManager;

TEST_F(PlantScene, TheTruckTipsOneOfEachPairOfPilesOntoTheYardBeforeTheyListen) {
    std::set<std::pair<int, int>> combos;
    // Each seed loads a new scene. The loop ends as soon as all four combinations have turned up,
    // and 16 seeds are the limit for finding them.
    for (uint32_t seed = 1; seed <= 16 && combos.size() < 4; ++seed) {
        load(seed);
        const size_t m = mark();
        // Checks both sides of the moment: 0.3 s before it the piles must be deaf, and 0.5 s after
        // it they must listen.
        h->step(kPilesListen - 0.3);
        EXPECT_FALSE(manager()->tapListening()) << "seed " << seed;
        h->step(0.8);
        ASSERT_TRUE(manager()->tapListening()) << "seed " << seed;
        int second = -1, third = -1;
        for (int i = 0; i < M::kPileSlots; ++i) {
            if (!pile(i)->activeInHierarchy()) continue;
            // Five piles share three drop slots: pile 0 has slot 0, piles 1 and 2 share slot 1,
            // piles 3 and 4 share slot 2. The assignment below writes -1 into "third" for pile 0,
            // which does no harm because pile 0 is visited first and pile 3 or 4 overwrites it
            // later.
            const int slot = i == 0 ? 0 : (i <= 2 ? 1 : 2);
            (slot == 1 ? second : third) = slot == 0 ? -1 : i;
            const engine::Vec3 p = pile(i)->transform().position();
            EXPECT_NEAR(p.x, M::kPileDropX[static_cast<size_t>(slot)], 0.45f)
                << "pile " << i << " seed " << seed;
            EXPECT_NEAR(p.y, -3.4f, 0.25f) << "pile " << i << " rests on the yard floor, seed " << seed;
            EXPECT_EQ(pile(i)->transform().parent(), nullptr) << "pile " << i << " left the truck";
            EXPECT_GE(played(M::ImpactSound(i), m), 1u) << "pile " << i << " seed " << seed;
        }
        ASSERT_TRUE(pile(0)->activeInHierarchy());
        ASSERT_NE(second, -1);
        ASSERT_NE(third, -1);
        combos.insert({second, third});
        EXPECT_GT(manager()->Lajiche->transform().position().x, M::kTruckLeaveX - 0.1f);
    }
    // Comparing the whole set proves two things: each combination can occur, and no other one
    // does.
    EXPECT_EQ(combos, (std::set<std::pair<int, int>>{{1, 3}, {1, 4}, {2, 3}, {2, 4}}));
}

TEST_F(PlantScene, OnlyADeliveredPileNotYetHandledStartsACycle) {
    h->step(kPilesListen + 0.5);
    M* mgr = manager();
    const size_t m = mark();
    // Finds a pile that was not drawn; the last one wins. With piles 1 and 3 delivered, 2 and 4
    // are inactive and "waiting" ends as 4.
    int waiting = -1;
    for (int i = 1; i < M::kPileSlots; ++i)
        if (!pile(i)->activeInHierarchy()) waiting = i;
    ASSERT_NE(waiting, -1);
    engine::GameObject* root = engine::Find("Back");
    engine::GameObject* scenery = engine::Find("Hopper");
    ASSERT_TRUE(root && scenery);
    // Four picks that must be refused: the scene's root, a piece of scenery, the tap target of a
    // pile still undelivered, and nothing at all. They go straight to the handler, since an
    // inactive pile or a null pick can't be produced by tapping the screen.
    for (engine::GameObject* picked :
         {root, scenery, tapTarget(waiting), static_cast<engine::GameObject*>(nullptr)}) {
        engine::TapEvent tap;
        tap.picked = engine::Handle<engine::GameObject>(picked);
        mgr->OnTapRubbish(tap);
    }
    h->frames(2);
    EXPECT_TRUE(mgr->tapListening());
    EXPECT_FALSE(mgr->selectedObject);
    EXPECT_EQ(played("rob_dispenser", m), 0u);

    // The same manager must now accept a real tap, which shows that the refusals above left it
    // ready.
    tapPile(0);
    EXPECT_FALSE(mgr->tapListening());
    EXPECT_EQ(mgr->selectedObject.get(), pile(0));
    EXPECT_FALSE(tapTarget(0)->getComponent<engine::BoxCollider>()->enabled())
        << "the pile's tap box is switched off";
    EXPECT_EQ(played("rob_dispenser", m), 1u);
    EXPECT_FALSE(mgr->IsPileToChoose(pile(0))) << "a handled pile is never chosen again";
}

TEST_F(PlantScene, TheClawCarriesThePileIntoTheSmasherAndItsPartsDropOntoTheBeltOneByOne) {
    h->step(kPilesListen + 0.5);
    engine::GameObject* p = pile(0);
    const float startX = p->transform().position().x;
    tapPile(0);
    M* mgr = manager();
    // The arm's first child is the part that travels sideways, so its x is compared with the pile
    // and with the smasher.
    engine::GameObject* carriage = mgr->jixieshoubi->transform().child(0);
    h->step(1.6);
    EXPECT_NEAR(carriage->transform().position().x, startX, 0.05f) << "the carriage stops over the pile";
    h->step(2.6);
    // A tipped pile has no parent, so having one means the claw has taken it; losing it again
    // below means it was let go.
    EXPECT_NE(p->transform().parent(), nullptr) << "the claw holds the pile";
    EXPECT_GT(p->transform().position().y, -3.4f);
    h->step(3.0);  // 7.2 s after the tap: over the smasher, let go
    EXPECT_NEAR(carriage->transform().position().x, M::kCarriageOverSmasher, 0.05f);
    EXPECT_EQ(p->transform().parent(), nullptr);
    h->step(1.5);
    const engine::Vec3 inSmasher = p->transform().position();
    EXPECT_NEAR(inSmasher.x, 12, 1.0f);
    EXPECT_LT(inSmasher.y, -2.5f) << "the pile lies in the smasher's hopper";
    EXPECT_GT(inSmasher.y, -5.0f);
    // This is 9.2 s after the tap (1.6 + 2.6 + 3.0 + 1.5 + 0.5).
    h->step(0.5);
    EXPECT_NEAR(cameraAt().x, M::kCameraAtSmasher.x, 0.01f) << "the camera looks at the smasher";
    EXPECT_NEAR(cameraAt().y, M::kCameraAtSmasher.y, 0.01f);

    // Every part but the last child becomes dynamic and solid, 0.15 s apart.
    std::vector<engine::GameObject*> parts;
    for (auto& c : p->children())
        if (c->getComponent<game::Scene4PartController>()) parts.push_back(c.get());
    engine::GameObject* last = p->transform().lastChild();
    // -1 means "not freed yet". The first frame that finds a part both dynamic and solid fixes its
    // time, and later frames leave it alone.
    std::vector<double> freed(parts.size(), -1);
    for (int f = 0; f < 240; ++f) {
        h->frames(1);
        for (size_t i = 0; i < parts.size(); ++i) {
            auto* body = parts[i]->getComponent<engine::Rigidbody2D>();
            if (freed[i] < 0 && body->bodyType == engine::RigidbodyType2D::Dynamic &&
                parts[i]->getComponent<engine::Collider2D>()->enabled())
                freed[i] = h->time();
        }
    }
    // Times are read once per frame, so a gap may be off by about a frame, hence the 0.02
    // tolerance. A part that was never freed keeps -1 and fails here.
    for (size_t i = 1; i < parts.size(); ++i) {
        ASSERT_GT(freed[i - 1], 0) << parts[i - 1]->name();
        EXPECT_NEAR(freed[i] - freed[i - 1], 0.15, 0.02) << parts[i]->name();
    }
    EXPECT_EQ(last->name(), "TapTarget");
    EXPECT_EQ(last->transform().parent(), p) << "the last child stays with the pile";
    int onBelt = 0;
    // Below -8 and right of 11 is the belt under the smasher; a part stuck in the jaws would lie
    // higher and not be counted.
    for (auto* part : parts)
        if (part->transform().position().y < -8 && part->transform().position().x > 11) ++onBelt;
    EXPECT_EQ(onBelt, static_cast<int>(parts.size())) << "every part fell through the jaws onto the belt";
    EXPECT_TRUE(M::objectOnChuansongdai);
}

TEST_F(PlantScene, ACycleStaysOpenWhileAPartLiesOnTheBeltAndThenTheNextPileListens) {
    h->step(kPilesListen + 0.5);
    tapPile(0);
    M* mgr = manager();
    // A part that never leaves the belt: the flag is held up at every step.
    for (int f = 0; f < 60 * 40; ++f) {
        // The flag is a static member shared with the running scene, so it is raised again before
        // each of the 2400 frames in case the scene lowers it. It is put back to false before the
        // test goes on, as it doesn't belong to one manager.
        M::objectOnChuansongdai = true;
        h->frames(1);
    }
    EXPECT_FALSE(mgr->beltClear());
    EXPECT_EQ(mgr->pileNumber(), 1);
    EXPECT_FALSE(mgr->tapListening());
    // Once the belt stays empty for ten checks, the next repeating check ends the cycle.
    M::objectOnChuansongdai = false;
    // The pile number going from 1 to 2 marks the end of the cycle. Listening comes back 4.5 s
    // later, by which time the camera must be at the yard's origin again.
    ASSERT_TRUE(h->runUntil([&] { return mgr->pileNumber() == 2; }, 3.5));
    EXPECT_TRUE(mgr->beltClear());
    const double ended = h->time();
    ASSERT_TRUE(h->runUntil([&] { return mgr->tapListening(); }, 6));
    EXPECT_NEAR(h->time() - ended, 4.5, 0.1);
    EXPECT_NEAR(cameraAt().x, 0, 0.01f);
    EXPECT_NEAR(cameraAt().y, 0, 0.01f);
    EXPECT_FALSE(mgr->magnetInputOn());
}

}  // namespace
}  // namespace planttest
