// The village manager on a small road made in code: tap routing by name, the tap subscription the
// truck keeps balanced, the ambient sound zones, the cooled-down scenery, the bursting tree, the
// dinosaur's box and jump, the shack door and the end of the drive.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/framework/camera/camera_controller.h"
#include "levels/village/small_village.h"

using namespace villagetest;
using Ambient = game::Scene4Manager::Ambient;

// Each test builds a fresh village, calls the manager or moves the truck, and lets simulated time
// pass. Results are read from component states and from sounds and scene requests in the trace,
// counted from a stored mark. Delays are mostly checked from both sides, with one look shortly
// before the expected moment and one shortly after, so changing a delay in the manager means
// changing the steps here. The tap subscription ties several tests together: the truck removes it
// while it is busy and must restore it once, or later taps get lost or arrive twice. Zone bounds
// and cooldowns are static functions and are tested from tables without a village.
TEST(VillageManager, TapsRouteByNameAndARootObjectGoesWithoutFeedback) {
    struct Row {
        const char* name;
        bool atRoot;
        bool drivesToBin;
        bool opensDoor;
        bool opensBox;
        bool dinoJumps;
    };
    // Each row gets its own village. Names without a special case count as a bin for the truck,
    // even a stone, and the two stone rows show that a missing parent does not change this. The
    // dinosaur's box is the one row with two effects: it sends the truck and starts the jump.
    const Row rows[] = {
        {"ShackButton", false, false, true, false, false},
        {"TreasureBox", false, false, false, true, false},
        {"DinoRubbishBox", false, true, false, false, true},
        {"垃圾桶1", false, true, false, false, false},
        {"Stone", false, true, false, false, false},
        {"Stone", true, true, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + (r.atRoot ? " at the root" : ""));
        SmallVillage v;
        ASSERT_TRUE(v.ok());
        engine::GameObject* target = nullptr;
        if (std::string(r.name) == "ShackButton")
            target = v.mgr->shackButton.get();
        else if (std::string(r.name) == "TreasureBox")
            target = &v.box->gameObject();
        else if (std::string(r.name) == "DinoRubbishBox")
            target = v.mgr->konglongBox->transform().child(1)->transform().child(0);
        else
            target = Make(r.name, r.atRoot ? nullptr : Make("Heap"),
                          v.truck->transform().position() + engine::Vec3{10, 0, 0});
        // Guards the table itself: the object built must be at the root exactly when its row says
        // so.
        ASSERT_EQ(target->transform().parent() == nullptr, r.atRoot);
        v.markNow();
        v.tapObject(*target);
        EXPECT_EQ(v.truck->selectedRubbishBox.get() == target, r.drivesToBin);
        // Opening the door takes the taps away as driving to a bin does. Opening the treasure box
        // leaves them on.
        EXPECT_EQ(v.mgr->tapSubscriptions(), r.drivesToBin || r.opensDoor ? 0 : 1)
            << "the truck takes taps away";
        EXPECT_EQ(v.mgr->shackDoorOpened(), r.opensDoor);
        // The treasure box switches off its own tap box when it opens, so an enabled one means
        // that it was not touched.
        EXPECT_EQ(v.box->getComponent<engine::BoxCollider>()->enabled(), !r.opensBox);
        // 1.9 s and then 2.2 s after the tap, on either side of the 2 s delay.
        v.h.step(1.9);
        EXPECT_FALSE(v.played("purple_jump"));
        v.h.step(0.3);
        EXPECT_EQ(v.played("purple_jump"), r.dinoJumps) << "the dinosaur jumps 2 s after the tap";
        // However the tap went, the truck gives the taps back, exactly once.
        v.h.step(16);
        // Exactly 1 matters here: 0 would mean that the taps stayed away, and 2 that they were
        // given back twice and each tap would be handled twice.
        EXPECT_EQ(v.mgr->tapSubscriptions(), 1);
    }
}

TEST(VillageManager, TapInputSubscribesPerCallAndTheTapPickReachesOnlyTapBoxes) {
    SmallVillage v;
    ASSERT_TRUE(v.ok());
    engine::TapRecognizer& rec = v.recognizer();
    // Taken while the manager is subscribed once, so base - 1 is what remains when the manager is
    // off the list entirely.
    const size_t base = rec.onTap.count();
    EXPECT_EQ(v.mgr->tapSubscriptions(), 1);
    EXPECT_EQ(rec.pickVolumes, engine::PickVolumes::Only3D);
    v.mgr->SetTapInput(true);
    EXPECT_EQ(rec.onTap.count(), base + 1) << "a second on subscribes a second time";
    v.mgr->SetTapInput(false);
    v.mgr->SetTapInput(false);
    v.mgr->SetTapInput(false);  // one more off than on: nothing to take off
    // The count went to 2 with the extra call and then 1, 0 and 0 again. The last off neither
    // makes it negative nor removes someone else's subscription.
    EXPECT_EQ(v.mgr->tapSubscriptions(), 0);
    EXPECT_EQ(rec.onTap.count(), base - 1);
    // Back to one subscription, since the taps below have to travel from the pointer through the
    // recogniser to the manager.
    v.mgr->SetTapInput(true);
    // A finger on 2D scenery in front of a tap box: the pick goes to the tap box only.
    const engine::Vec3 at = v.truck->transform().position() + engine::Vec3{7, 2, 0};
    engine::GameObject* bin = Make("垃圾桶1", Make("Bins"), at);
    TapBox(*bin);
    engine::GameObject* scenery = Make("Bush", Make("Hedge"), at + engine::Vec3{-4, 0, 0});
    // The bush has a 2D collider and no 3D one, so a tap on it gives the 3D pick nothing to find.
    scenery->addComponent<engine::BoxCollider2D>()->size = {3, 3};
    v.h.frames(2);
    ASSERT_TRUE(v.h.tap(*bin));
    EXPECT_EQ(v.truck->selectedRubbishBox.get(), bin);
    // Gives the truck time to finish with the bin and hand the taps back. While they are away, a
    // tap would select nothing whatever it hit, and the last check would prove nothing.
    v.h.step(8);
    // Cleared so that an empty selection at the end can be put down to the tap on the bush.
    v.truck->selectedRubbishBox = nullptr;
    ASSERT_TRUE(v.h.tap(*scenery));
    EXPECT_EQ(v.truck->selectedRubbishBox.get(), nullptr) << "scenery is never a rubbish box";
}

TEST(VillageManager, AmbientZonesHaveStrictBoundsAndPlayInLoopAndOutSounds) {
    struct Row {
        Ambient zone;
        float x, y;
        bool inside;
    };
    // Most rows lie exactly on a bound and must be outside, with a neighbour just inside: x = 26
    // is out of the first river and 26.1 is in. The waterfall is bounded from above, so y = -19 is
    // out and -19.1 is in, while the windmill needs y above -10.
    const Row rows[] = {
        {Ambient::RiverA, 26, 0, false},       {Ambient::RiverA, 26.1f, 0, true},
        {Ambient::RiverA, 56, 0, false},       {Ambient::RiverB, 343, -30, false},
        {Ambient::RiverB, 360, -30, true},     {Ambient::RiverB, 383, 5, false},
        {Ambient::Windmill, 239, 0, false},    {Ambient::Windmill, 250, 0, true},
        {Ambient::Windmill, 258, 0, false},    {Ambient::Windmill, 250, -10, false},
        {Ambient::Windmill, 250, -9.9f, true}, {Ambient::Waterfall, 185, -25, false},
        {Ambient::Waterfall, 200, -25, true},  {Ambient::Waterfall, 221, -25, false},
        {Ambient::Waterfall, 200, -19, false}, {Ambient::Waterfall, 200, -19.1f, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(game::Scene4Manager::InAmbientZone(r.zone, {r.x, r.y, 0}), r.inside)
            << int(r.zone) << " at " << r.x << ", " << r.y;

    struct Sounds {
        Ambient zone;
        engine::Vec3 at;
        const char *entry, *loop, *leave;
    };
    // The clips are given as entry, loop and leave. For the waterfall the loop is "water_in" and
    // the entry is "water_fall", which is easy to swap by name.
    for (const Sounds& s :
         {Sounds{Ambient::RiverA, {40, 0, 0}, "river_in", "river", "river_out"},
          Sounds{Ambient::Waterfall, {200, -25, 0}, "water_fall", "water_in", "water_out"}}) {
        SCOPED_TRACE(s.entry);
        SmallVillage v;
        ASSERT_TRUE(v.ok());
        auto* body = v.truck->car->bodyRig.get();
        body->simulated = false;  // held where it is put
        // The second pass shows that leaving resets the zone, so a return starts with the entry
        // sound again and not with the loop.
        for (int pass = 0; pass < 2; ++pass) {
            v.markNow();
            v.truck->transform().setPosition(s.at);
            // The manager may need a moment to notice the new position, so the test waits for the
            // change, for at most 1.2 s.
            ASSERT_TRUE(v.h.runUntil([&] { return v.mgr->ambientActive(s.zone); }, 1.2));
            v.h.frames(1);
            EXPECT_EQ(v.playedCount(s.entry), 1u) << "entry first, also on coming back";
            EXPECT_FALSE(v.played(s.loop));
            // The loop follows once the entry sound has had its time: it is absent one frame after
            // entering and present about 1.55 s later.
            v.h.step(1.55);
            EXPECT_EQ(v.playedCount(s.loop), 1u);
            // x = -20 lies left of every zone, so nothing else starts when the truck leaves this
            // one.
            v.truck->transform().setPosition({-20, 0, 0});
            ASSERT_TRUE(v.h.runUntil([&] { return !v.mgr->ambientActive(s.zone); }, 1.2));
            EXPECT_EQ(v.playedCount(s.leave), 1u);
            v.h.step(1.5);
            EXPECT_EQ(v.playedCount(s.leave), 1u) << "once";
        }
    }
}

TEST(VillageManager, CooldownsNeedStrictlyMoreThanTheirTimeAndARefusedCallChangesNothing) {
    struct Row {
        float cooldown;
        double since;
        bool runs;
    };
    // 100 is just a base time, and the second column is the time passed since then. Exactly 2.0 s
    // with a cooldown of 2 is still refused, and 2.01 s is accepted.
    for (const Row& r : {Row{2, 0, false}, Row{2, 1.9, false}, Row{2, 2.0, false}, Row{2, 2.01, true},
                         Row{5, 0, false}, Row{5, 5.0, false}, Row{5, 5.01, true}})
        EXPECT_EQ(game::Scene4Manager::CooledDown(100 + r.since, 100, r.cooldown), r.runs)
            << r.cooldown << " " << r.since;
    SmallVillage v;
    ASSERT_TRUE(v.ok());
    v.h.step(5.2);  // past both cooldowns since the start
    v.mgr->BounceOnGrassMat();
    v.mgr->CrocodileAppear();
    v.h.frames(1);
    EXPECT_EQ(v.playedCount("ground_up"), 1u);
    EXPECT_EQ(v.playedCount("crocodile_out"), 1u);
    v.h.step(1);
    // One second after the first calls both cooldowns, 2 s and 5 s, are still running, so neither
    // sound may be added.
    v.mgr->BounceOnGrassMat();
    v.mgr->CrocodileAppear();
    v.h.frames(1);
    EXPECT_EQ(v.playedCount("ground_up"), 1u);
    EXPECT_EQ(v.playedCount("crocodile_out"), 1u);
    v.h.step(1.05);  // 2.1 s after the first bounce: the refused call did not move the time on
    // If the refused call had restarted the cooldown, just 1.05 s would have passed now and this
    // bounce would be refused as well.
    v.mgr->BounceOnGrassMat();
    EXPECT_EQ(v.playedCount("ground_up"), 2u);
    // The mat springs up 0.2 s after the bounce and sinks back.
    engine::GameObject& mat = *v.mgr->caodian->transform().child(0);
    v.h.step(0.45);
    EXPECT_GT(mat.transform().localPosition().y, 0.5f);
    v.h.step(2);
    // The mat comes to rest slightly below zero, at -0.1, and not at the height it was made with.
    EXPECT_NEAR(mat.transform().localPosition().y, -0.1f, 0.05f);
}

TEST(VillageManager, TheTreeBurstsRightwardsWithOneBodyPerPieceThenTurnsSolidAndFades) {
    SmallVillage v;
    ASSERT_TRUE(v.ok());
    engine::GameObject& root = *v.mgr->shugen;
    std::vector<engine::GameObject*> pieces;
    // Pieces lie on both sides of the root, so a burst that pushed outwards from the middle would
    // send some of them left and fail the check below.
    for (float dx : {-1.5f, 1.5f, -0.5f}) {
        engine::GameObject* p = Make("TreePiece", &root, {dx, 0.5f, 0});
        p->addComponent<engine::SpriteRenderer>()->setSprite("sprites/village/coin.svg");
        Piece(*p);
        pieces.push_back(p);
    }
    Piece(*pieces[2]);  // two pieces on one object
    v.markNow();
    v.mgr->BreakTree();
    EXPECT_TRUE(v.played("wood_tree"));
    for (auto* p : pieces) {
        // The third piece carries two polygons. Adding a body for each polygon instead of each
        // object would give 2 here.
        EXPECT_EQ(p->getComponents<engine::Rigidbody2D>().size(), 1u);
        EXPECT_FLOAT_EQ(p->getComponent<engine::Rigidbody2D>()->mass, 0.01f);
        EXPECT_FLOAT_EQ(p->getComponent<engine::Rigidbody2D>()->gravityScale, 1.5f);
        // Directly after the burst the pieces are still triggers, so they can fly apart without
        // pushing each other or the truck.
        EXPECT_TRUE(p->getComponent<engine::PolygonCollider2D>()->isTrigger);
    }
    // The burst has been called but no time has passed, so these are the positions from which the
    // pieces start.
    std::vector<float> x0;
    for (auto* p : pieces) x0.push_back(p->transform().position().x);
    v.h.step(0.1);
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_GT(pieces[i]->transform().position().x, x0[i]) << "piece " << i << " flies right";
    EXPECT_TRUE(v.mgr->m_BreakTree->getComponent<engine::BoxCollider2D>()->enabled());
    // Now 0.25 s after the burst. The blocking box was still on at 0.1 s, and between the two
    // moments the road opens and the pieces become solid.
    v.h.step(0.15);
    EXPECT_FALSE(v.mgr->m_BreakTree->getComponent<engine::BoxCollider2D>()->enabled());
    for (auto* p : pieces) EXPECT_FALSE(p->getComponent<engine::PolygonCollider2D>()->isTrigger);
    // 3.15 s after the burst the pieces must still be active, and at 3.45 s they must be gone.
    v.h.step(2.9);
    for (auto* p : pieces) EXPECT_TRUE(p->activeSelf()) << "still fading";
    v.h.step(0.3);
    for (auto* p : pieces) EXPECT_FALSE(p->activeSelf());
}

TEST(VillageManager, BridgePlanksFallOneAfterAnotherAndFade) {
    SmallVillage v;
    ASSERT_TRUE(v.ok());
    v.mgr->BreakBridge();
    EXPECT_TRUE(v.played("stone_break"));
    auto plank = [&](size_t i) { return v.mgr->qiaos->transform().child(i); };
    v.h.step(0.1);
    EXPECT_NE(plank(0)->getComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(plank(1)->getComponent<engine::Rigidbody2D>(), nullptr) << "0.2 s apart";
    // 0.45 s after the break. With 0.2 s between planks they start at about 0, 0.2 and 0.4 s, so
    // the third has just got its body.
    v.h.step(0.35);
    EXPECT_NE(plank(2)->getComponent<engine::Rigidbody2D>(), nullptr);
    // 2.65 s in all, by which time the last plank, which started latest, has faded too.
    v.h.step(2.2);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(plank(i)->activeSelf());
}

TEST(VillageManager, TheDinoBoxCanBeTappedOnlyAfterThePushAndASecondJumpRunsOneLoop) {
    SmallVillage v;
    ASSERT_TRUE(v.ok());
    engine::BoxCollider* tapBox = v.mgr->DinoBoxTapTarget();
    ASSERT_NE(tapBox, nullptr);
    // The camera may have no controller in this small scene. The offset checks are then skipped
    // and the rest of the test still runs.
    auto* follow = engine::Camera::main()->getComponent<game::CameraController>();
    const float boxX = v.mgr->konglongBox->transform().localPosition().x;
    v.mgr->StartDinoBoxPush();
    v.h.frames(1);
    if (follow) EXPECT_FLOAT_EQ(follow->CameraOffset.x, 6);
    // By now the box has moved its full 10 units to the left but cannot be tapped yet. The tap box
    // comes on, and the camera offset returns to 0, within the next 0.3 s.
    v.h.step(4.8);
    EXPECT_FALSE(tapBox->enabled());
    EXPECT_NEAR(v.mgr->konglongBox->transform().localPosition().x, boxX - 10, 0.01f);
    v.h.step(0.3);
    EXPECT_TRUE(tapBox->enabled());
    if (follow) EXPECT_FLOAT_EQ(follow->CameraOffset.x, 0);
    v.mgr->StartDinoJump();
    v.h.step(1.0);
    // Drops the sounds of the first second, so the count below covers just the time after the
    // second start.
    v.markNow();
    v.mgr->StartDinoJump();  // tapped again while the first jump runs
    // If both routines were running, each would add its own jump sounds within this time and the
    // count would come out higher than 2.
    v.h.step(1.5);
    EXPECT_EQ(v.playedCount("purple_jump"), 2u) << "one jump routine: two jumps, not four";
    EXPECT_EQ(v.playedCount("purple_dino"), 0u) << "the push loop is over";
}

TEST(VillageManager, TheShackDoorOpensOnceWhicheverWayComesFirst) {
    // The argument tells whether the truck's zone or a tap opened the door. Either one may come
    // first, and the other has to find the door already open.
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "zone first" : "tap first");
        SmallVillage v;
        ASSERT_TRUE(v.ok());
        v.mgr->OpenShackDoor(first);
        EXPECT_TRUE(v.mgr->shackDoorOpened());
        EXPECT_FALSE(v.mgr->shackButton->getComponent<engine::BoxCollider>()->enabled());
        EXPECT_FALSE(
            v.mgr->shackButton->transform().child(2)->getComponent<engine::BoxCollider2D>()->enabled());
        // Switched on again by hand as a probe: opening the door a second time would switch it
        // off, so finding it still on proves that the second call did nothing.
        v.mgr->shackButton->getComponent<engine::BoxCollider>()->setEnabled(true);
        v.mgr->OpenShackDoor(!first);
        EXPECT_TRUE(v.mgr->shackButton->getComponent<engine::BoxCollider>()->enabled())
            << "the second call changes nothing";
    }
}

TEST(VillageManager, TheEndTriggerPlaysTheWinTuneAndRequestsTheEndSceneTwoSecondsLater) {
    SmallVillage v;
    ASSERT_TRUE(v.ok());
    v.mgr->OnEndTrigger();
    EXPECT_TRUE(v.played("music_win"));
    // The player's control of the car ends at once, not when the new scene is requested.
    EXPECT_FALSE(v.car->touchSubscribed);
    // 1.9 s and then 2.1 s after the trigger, on either side of the 2 s delay.
    v.h.step(1.9);
    EXPECT_EQ(v.h.trace().count("scene_load_request", v.mark), 0u);
    v.h.step(0.2);
    EXPECT_TRUE(v.h.trace().contains(
        "scene_load_request", {{"scene", "villageend"}, {"type", "LoadingCacheStreamFadeAsync"}}, v.mark));
    // The trigger fires again after the request is out. The 2.5 s that follow are longer than the
    // delay, so a second request would be in the count.
    v.mgr->OnEndTrigger();
    v.h.step(2.5);
    EXPECT_EQ(v.h.trace().count("scene_load_request", v.mark), 1u);
}
