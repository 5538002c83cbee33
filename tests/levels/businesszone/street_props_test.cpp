// The street's small components on the scene itself: the broom, the airship and its rubbish, the
// two suction windows, the red puddle, the pink octopus and the bus with its wash.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/hints/finger_guide_manager.h"
#include "game/levels/businesszone/scene2_props.h"
#include "levels/businesszone/street.h"

using namespace streettest;

namespace {
// The suction animation on track 0, or an empty string when the sweeper has none. The tests tell
// two endings apart by it: ending2 after all the airship's rubbish is swept up, ending1 when a
// window is closed or the last leaf goes.
std::string Absorber(const game::SaodicheController& s) {
    return s.m_XishuiAnimation ? s.m_XishuiAnimation->currentAnimationName(0) : "";
}
// A loose piece named `parent` with its pick-up child, lying in the street.
engine::PolygonCollider2D& Piece(const char* parent, const char* child, engine::Vec3 at) {
    // The broom is handed the child's collider but judges the piece by its parent's name, so the
    // sprite sits on the parent and the trigger, a square of 0.6 by 0.6, on the child. The parent
    // is reached from the returned collider.
    engine::GameObject* p = engine::CreateObject(parent);
    p->transform().setPosition(at);
    p->addComponent<engine::SpriteRenderer>();
    engine::GameObject* c = engine::CreateObject(child, p);
    auto* poly = c->addComponent<engine::PolygonCollider2D>();
    poly->isTrigger = true;
    poly->points = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
    return *poly;
}
}  // namespace

TEST(StreetProps, TheBroomPicksOnlyPiecesWhileTheWasherRuns) {
    // The child's name and the washer decide whether the broom reacts at all (run2); the parent's
    // name then decides whether the piece is picked and which sound it makes. An empty sound means
    // that none may play.
    struct Row {
        const char* child;
        bool washer;
        const char* parent;
        bool run2;
        bool picked;
        const char* sound;
    };
    // Stone is the case that separates the two decisions: the broom switches to run2 but leaves
    // the piece where it is.
    const Row rows[] = {
        {"NeedToClean", true, "Leaf", true, true, "leaves"},
        {"NeedToClean", true, "SuiPian", true, true, "paper_in"},
        {"NeedToClean", true, "Stone", true, false, ""},
        {"NeedToClean", false, "Leaf", false, false, ""},
        {"Other", true, "Leaf", false, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.child) + " under " + r.parent +
                     (r.washer ? ", washer on" : ", washer off"));
        Street s;
        s.place(20, kStreetY);
        auto* broom = engine::FindObjectOfType<game::Scene2Saoba>();
        ASSERT_NE(broom, nullptr);
        auto* skel = broom->gameObject().getComponent<engine::SkeletonAnimation>();
        // Placed far above the street, out of reach of the real broom, so the only contact is the
        // call below.
        engine::PolygonCollider2D& pick = Piece(r.parent, r.child, {0, 30, 0});
        engine::GameObject& piece = *pick.gameObject().parent();
        // The piece needs a parent of its own to leave: a pick shows first as a change of parent,
        // well before the piece disappears.
        engine::GameObject* street = engine::CreateObject("Heap");
        piece.transform().setParent(street, true);
        // This flag is static and outlives the Street, so it is switched off again at the end of
        // the row; otherwise a later scene would start with the washer on.
        game::Scene2SaobaBase::canSaobaTranslate = r.washer;
        s.markNow();
        broom->OnTriggerEnter2D(pick);
        EXPECT_EQ(skel->currentAnimationName(0) == "run2", r.run2);
        EXPECT_EQ(piece.transform().parent() == street, !r.picked)
            << "a picked piece leaves its heap at once";
        EXPECT_EQ(pick.enabled(), !r.picked);
        bool sounded = false;
        // rfind at position 0 is a prefix test, so numbered variants of a clip match too. The
        // check on *r.sound comes first because an empty prefix would match any clip.
        for (auto& e : s.h.events("sound_play", s.mark))
            sounded |= *r.sound && e.value("clip", "").rfind(r.sound, 0) == 0;
        EXPECT_EQ(sounded, *r.sound != 0);
        // 0.45 s and then 0.55 s after the pick, on either side of the 0.5 s at which the piece is
        // switched off.
        s.h.step(0.45);
        EXPECT_TRUE(piece.activeSelf());
        s.h.step(0.1);
        EXPECT_EQ(piece.activeSelf(), !r.picked) << "gone into the intake 0.5 s after the pick";
        if (r.picked) EXPECT_EQ(piece.transform().parent()->name(), "Intake");
        game::Scene2SaobaBase::canSaobaTranslate = false;
    }
}

TEST(StreetProps, TheAirshipFliesOnceDropsItsRubbishAndTheBroomSweepsItUp) {
    Street s;
    game::Scene2Airship& ship = *s.mgr->m_airship;
    EXPECT_FALSE(ship.HasDropped()) << "alone under its parent before the drop";
    engine::Destroy(&s.find("BadApple"));  // cleaned already: its stop wall is gone
    s.place(124, kStreetY);                // it comes into view
    // The flight is started by coming into view, not by a call, so the test waits for the flag
    // before it takes the starting x.
    ASSERT_TRUE(s.h.runUntil([&] { return ship.hasFlown; }, 2));
    const float x0 = ship.transform().position().x;
    ship.OnBecameVisible();  // seen again: no second flight
    ASSERT_TRUE(s.h.runUntil([&] { return ship.HasDropped(); }, 7));
    EXPECT_GT(ship.transform().position().x, x0) << "it flies on";
    // Each piece grows and can be picked 1.5 s after its release.
    engine::GameObject& first = *ship.rubbishs[0];
    EXPECT_FALSE(first.transform().child(0)->activeSelf());
    // The last piece becomes pickable at most 0.45 + 1.5 = 1.95 s after the first release, just
    // inside this step.
    s.h.step(2.0);  // the last piece leaves at most 0.45 s after the first
    for (auto& p : ship.rubbishs) EXPECT_TRUE(p->transform().child(0)->activeSelf());
    s.h.step(1.5);
    for (auto& p : ship.rubbishs)
        EXPECT_LT(p->transform().position().y, kStreetY + 1) << "lying in the street";
    // The window opens when the sweeper comes by, and the broom takes every piece.
    s.markNow();
    s.place(132, kStreetY);
    // The window opens only while there is dropped rubbish, so this call has to come after the
    // drop.
    s.mgr->SetAirshipSuck(1);
    EXPECT_TRUE(s.mgr->m_isSucking);
    s.h.down(s.beside(300));
    // HasDropped turns false again once the pieces have left the airship's parent, which the broom
    // does by moving each one to the intake.
    ASSERT_TRUE(s.h.runUntil([&] { return !ship.HasDropped(); }, 6)) << "all swept up";
    s.h.up();
    // A short wait for the window's watcher to notice that the rubbish is gone and to play the
    // ending.
    s.h.step(0.1);
    EXPECT_EQ(Absorber(*s.sweeper), "ending2");
    EXPECT_FALSE(s.mgr->m_isSucking);
}

TEST(StreetProps, TheTwoSuctionWindowsEachEndOnlyTheirOwnAbsorb) {
    Street s;
    s.place(124, kStreetY);
    s.mgr->SetAirshipSuck(1);
    EXPECT_FALSE(s.mgr->m_isSucking) << "nothing dropped yet";
    ASSERT_TRUE(s.h.runUntil([&] { return s.mgr->m_airship->HasDropped(); }, 7));
    s.h.step(1.6);
    // The rubbish lies near 124, so the airship's absorb can be ended only by a call here, not by
    // an early sweep.
    s.place(60, kStreetY);  // far from the rubbish: the broom takes none
    s.mgr->SetAirshipSuck(1);
    ASSERT_EQ(s.mgr->suckOwner(), game::Scene2Manager::SuckWindow::Airship);
    s.mgr->SetLeavesSuck(1);
    EXPECT_EQ(s.mgr->suckOwner(), game::Scene2Manager::SuckWindow::Airship) << "one absorb at a time";
    s.mgr->SetLeavesSuck(0);  // closing either window ends the running absorb
    s.h.step(0.1);
    EXPECT_EQ(Absorber(*s.sweeper), "ending1");
    EXPECT_FALSE(s.mgr->m_isSucking);
    s.h.step(1.6);
    // The leaves window opens; the airship's rubbish is then swept away: the leaves absorb goes on.
    s.mgr->OpenLeavesWindow();
    ASSERT_EQ(s.mgr->suckOwner(), game::Scene2Manager::SuckWindow::Leaves);
    // Moving the pieces to the scene root empties the airship's drop without the broom. A watcher
    // left over from the closed airship window would take this for a finished sweep and end the
    // leaves absorb.
    for (auto& p : s.mgr->m_airship->rubbishs) p->transform().setParent(nullptr, true);
    s.h.step(0.5);
    EXPECT_FALSE(s.mgr->m_airship->HasDropped());
    EXPECT_TRUE(s.mgr->m_isSucking) << "the airship's watcher is gone with its window";
    EXPECT_EQ(s.mgr->suckOwner(), game::Scene2Manager::SuckWindow::Leaves);
    EXPECT_TRUE(s.sweeper->isWashing);
    // The last leaf ends the window with the plain ending.
    std::vector<engine::GameObject*> leaves;
    // Collected first because setParent takes a leaf out of children(), which must not change
    // while it is being walked.
    for (auto& leaf : s.mgr->leaves->children()) leaves.push_back(leaf.get());
    for (auto* leaf : leaves) leaf->transform().setParent(nullptr, true);
    s.h.step(0.1);
    EXPECT_EQ(Absorber(*s.sweeper), "ending1");
    EXPECT_FALSE(s.mgr->m_isSucking);
}

TEST(StreetProps, DrivingThroughTheLeavesWindowSweepsUpTheLeaves) {
    Street s;
    engine::Destroy(&s.find("Luoye"));  // cleaned already: its stop wall is gone
    s.place(100, kStreetY);
    // The pick-up child is inactive until the window opens, so the broom cannot take leaves before
    // that.
    for (auto& leaf : s.mgr->leaves->children()) EXPECT_FALSE(leaf->transform().child(0)->activeSelf());
    // Nothing is called by hand here: driving right from 100 has to open the window, feed the
    // leaves to the broom and close the window again.
    s.h.hold(s.beside(300), 6);
    EXPECT_EQ(s.mgr->leaves->transform().childCount(), 0u) << "every leaf went into the intake";
    EXPECT_FALSE(s.mgr->m_isSucking);
}

TEST(StreetProps, ThePuddleSplashesAgainstTheDriveAndDiesAway) {
    Street s;
    auto* puddle = engine::FindObjectOfType<game::Scene2DirtyWaterParticle>();
    ASSERT_NE(puddle, nullptr);
    const float px = puddle->transform().position().x;
    engine::Destroy(&s.find("Bingqilin"));  // cleaned already: its stop wall is gone
    s.place(px - 4, kStreetY);
    s.markNow();
    s.h.down(s.beside(300));
    // The rate is polled rather than read at a fixed time, because the moment of contact depends
    // on how fast the sweeper picks up speed.
    ASSERT_TRUE(s.h.runUntil([&] { return puddle->water->rateOverTime >= 8; }, 3))
        << "splashing as it rolls through";
    EXPECT_FLOAT_EQ(puddle->water->velocityOverLifetime.x, -1) << "against the drive to the right";
    s.h.step(2.5);
    s.h.up();
    size_t splashes = 0;
    // The splash has four clip variants, so the limit applies to their sum.
    for (int i = 1; i <= 4; ++i) splashes += s.playedCount("roll_red_liquid" + std::to_string(i));
    EXPECT_LE(splashes, 2u) << "at most once per 2 s";
    EXPECT_GE(splashes, 1u);
    // At 50 physics steps a second this is 25 steps, well over the 10 the emission takes to die
    // away.
    s.h.step(0.5);
    EXPECT_EQ(puddle->emissionLevel, 0) << "10 physics steps after it left";
    EXPECT_FLOAT_EQ(puddle->water->rateOverTime, 0);
}

TEST(StreetProps, TheOctopusArmsLeanTowardTheirTarget) {
    struct Row {
        engine::Vec3 to;
        float angle;
    };
    // Right gives 60, left gives -10, and straight up or down gives 25, the middle of the two. The
    // zero vector has no direction and also gives 25, so a target right on the octopus is allowed.
    for (Row r : {Row{{3, 0, 0}, 60}, Row{{-3, 0, 0}, -10}, Row{{0, 4, 0}, 25}, Row{{0, -4, 0}, 25},
                  Row{{0, 0, 0}, 25}}) {
        SCOPED_TRACE(std::to_string(r.to.x) + "," + std::to_string(r.to.y));
        EXPECT_NEAR(game::Scene2PinkZhangyu::ArmAngle(r.to), r.angle, 0.01f);
    }
    Street s;
    auto* octo = engine::FindObjectOfType<game::Scene2PinkZhangyu>();
    ASSERT_NE(octo, nullptr);
    s.place(octo->transform().position().x + 8, kUpperY);
    // One frame lets the octopus turn its arms toward the sweeper's new place before the angle is
    // read.
    s.h.frames(1);
    const float lean = octo->transform().child(0)->transform().localEulerAngles().z;
    EXPECT_GT(lean, 45) << "the sweeper is to its right";
    EXPECT_LT(lean, 61);
}

TEST(StreetProps, TheBusIsWashedCleanAndDrivesAway) {
    Street s;
    engine::GameObject& bus = *s.sweeper->bus;
    // Handles instead of pointers, because the wash destroys the spots: a handle to a destroyed
    // spot tests false, while a raw pointer would dangle.
    std::vector<engine::Handle<game::Scene2BusDirty>> spots;
    for (auto* d : bus.getComponentsInChildren<game::Scene2BusDirty>()) spots.emplace_back(*d);
    ASSERT_EQ(spots.size(), 2u);
    // Touched by the head before the wash unlocked it: nothing.
    engine::Collider2D& head = *s.sweeper->washerNode->getComponent<engine::Collider2D>();
    spots[0]->OnTriggerEnter2D(head);
    EXPECT_TRUE(spots[0]->washLocked);
    // Removal might come only with the next frame, so two frames pass before the spot is checked
    // to be still there.
    s.h.frames(2);
    EXPECT_TRUE(spots[0]);
    // Stopping here also brings up the bus hint, which the tap below has to take away.
    s.place(158, kStreetY);
    game::FingerGuideManager& guides = *s.mgr->m_guideManager;
    ASSERT_NE(guides.LiveGuide(0), nullptr);
    const float busX = bus.transform().position().x;
    s.markNow();
    s.mgr->OnClickObject(s.find("Bus"));
    s.h.step(0.1);
    EXPECT_EQ(guides.LiveGuide(0), nullptr) << "the hint goes with the tap";
    // While the wash runs the bus cannot be picked, so a second tap cannot start another one.
    EXPECT_FALSE(s.pickable("Bus"));
    EXPECT_FALSE(s.sweeper->inputSubscribed);
    // The sweeper first has to get to the bus, so the 8.4 s of washing are counted from the sound
    // and not from the tap.
    ASSERT_TRUE(s.h.runUntil([&] { return s.played("clean_car"); }, 6));
    s.h.step(8.4);
    for (auto& d : spots) EXPECT_FALSE(d) << "every dirt spot was washed off";
    for (auto& c : bus.children())
        if (c->name() == "Bashiwugou") EXPECT_LT(c->getComponent<engine::SpriteRenderer>()->color.a, 0.2f);
    EXPECT_TRUE(s.h.runUntil([&] { return s.sweeper->inputSubscribed; }, 5));
    EXPECT_GT(bus.transform().position().x, busX + 2) << "the clean bus drives off";
    s.h.step(1.4);
    EXPECT_FALSE(bus.activeSelf()) << "and its stop wall with it";
}

TEST(StreetProps, ADirtSpotsLateParticleStopOutlivesTheSpot) {
    Street s;
    auto* d = s.sweeper->bus->getComponentInChildren<game::Scene2BusDirty>();
    ASSERT_NE(d, nullptr);
    // Its particles under the spot itself, and a stop due after the spot is gone.
    d->ps_dirty->transform().setParent(&d->gameObject(), true);
    // The spot is gone by 2.2 s, so a stop due at 3 s is certain to come after it.
    d->delayStopTime = 3;
    engine::Handle<engine::ParticleSystem> ps = d->ps_dirty;
    // Without this the spot is still locked and ignores the washer head.
    d->MakeWashable();
    d->OnTriggerEnter2D(*s.sweeper->washerNode->getComponent<engine::Collider2D>());
    EXPECT_TRUE(ps->isPlaying());
    s.h.step(2.2);
    EXPECT_FALSE(ps) << "gone with the spot";
    // 3.4 s after the touch, past the stop at 3 s. The test passes if that late call gets by
    // without touching the destroyed particles.
    s.h.step(1.2);  // the stop comes and finds nothing
    SUCCEED();
}
