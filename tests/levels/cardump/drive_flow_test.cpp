// The scrap-yard drive's flow on the scene itself: the start point, the barriers that bounce the
// forklift back, the hints of the guide zones, tapped scenery and the end of the drive.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/paths.h"
#include "engine/data/scene_file.h"
#include "levels/cardump/yard.h"

using namespace cardumptest;

TEST(CardumpFlow, NormalModeStartsAtTheStartPointAndTestModeWhereTheSceneHasIt) {
    {
        Yard y(game::GameMode::NormalMode);
        EXPECT_NEAR(y.x(), -4.23f, 0.1f);
        EXPECT_TRUE(y.played("bgm_level3"));
    }
    {
        Yard y(game::GameMode::TestMode);
        EXPECT_NEAR(y.x(), -4.23f, 0.1f) << "the scene puts it at the start point too";
    }
}

// Each handler runs both in the hall and outside, in a new Yard each time, so no bounce starts
// from the state another one left.
TEST(CardumpFlow, BarriersBounceTheForkliftBackByTwoAndGiveTheInputBackAfterOneAndAHalfSeconds) {
    struct Row {
        const char* name;
        void (game::Scene1Manager::*handler)();
        // Signed shift in x: the plain handlers push the forklift 2 to the left, the Reverse ones
        // 2 to the right.
        float offset;
        bool sound;
    };
    const Row rows[] = {
        {"OnStopTrigger", &game::Scene1Manager::OnStopTrigger, -2, true},
        {"OnStopTriggerReverse", &game::Scene1Manager::OnStopTriggerReverse, 2, true},
        {"OnStopTriggerNoSound", &game::Scene1Manager::OnStopTriggerNoSound, -2, false},
        {"OnStopTriggerReverseNoSound", &game::Scene1Manager::OnStopTriggerReverseNoSound, 2, false}};
    for (const Row& r : rows)
        for (bool hall : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (hall ? " in the hall" : " outside"));
            Yard y;
            y.place(40, kYardY);
            y.fork->SetInHall(hall);
            // Puts the last reaction far in the past, so that a recent one cannot keep the driver
            // from showing "hit".
            y.fork->player->lastReactTime = -100;
            const float x0 = y.x();
            y.markNow();
            (y.mgr->*r.handler)();
            EXPECT_TRUE(y.logged("Hit The Wall"));
            EXPECT_FALSE(y.fork->inputSubscribed);
            // The hall crash sound needs both a handler with sound and the forklift in the hall,
            // whereas the "hit" animation below depends on the handler alone.
            EXPECT_EQ(y.played("hall_crash_wall1"), r.sound && hall);
            EXPECT_EQ(y.fork->player->Current() == "hit", r.sound) << y.fork->player->Current();
            // Together with the next step this brackets the 1.5 s bounce: the input is still off
            // at 1.4 s and back by 1.55 s.
            y.h.step(1.4);
            EXPECT_FALSE(y.fork->inputSubscribed) << "still bouncing";
            y.h.step(0.15);
            EXPECT_TRUE(y.fork->inputSubscribed);
            EXPECT_NEAR(y.x() - x0, r.offset, 0.2f);
        }
}

TEST(CardumpFlow, EachGuideZoneShowsItsHintAndKeepsOneHintRoutine) {
    Yard y;
    for (size_t k = 0; k < game::Scene1Manager::kGuideOfZone.size(); ++k) {
        // Zone k and guide g are different indices: the table gives the guide that
        // guideTriggers[k] has to show.
        const int g = game::Scene1Manager::kGuideOfZone[k];
        SCOPED_TRACE("zone " + std::to_string(k) + " guide " + std::to_string(g));
        engine::GameObject* guide = y.mgr->fingerGuides[g].get();
        ASSERT_NE(guide, nullptr);
        // One Yard serves all zones, so this also shows that no earlier zone has switched this
        // guide on.
        EXPECT_FALSE(guide->activeSelf());
        y.mgr->guideTriggers[k]->onTriggerEnter();
        y.h.step(0.1);
        EXPECT_TRUE(guide->activeSelf());
        EXPECT_TRUE(y.mgr->hintRunning(g));
        y.mgr->guideTriggers[k]->onTriggerEnter();  // entered again: the same routine goes on
        y.h.step(0.1);
        EXPECT_TRUE(y.mgr->hintRunning(g));
    }
}

TEST(CardumpFlow, TapsOnSceneryWithoutAReactionGiveTheInputBackAfterTheTapWait) {
    struct Row {
        const char* name;
        float forkX;
        const char* sound;
        double wait;  // a near object waits 0.4 s, a far one a fixed step
    };
    const Row rows[] = {{"huangche", -1, "click_car", 0.4}, {"lvche", 39, "click_car", 1.0 / 60}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Yard y;
        y.place(r.forkX, kYardY);
        y.markNow();
        // Goes through a screen tap on the named object, unlike the tests that hand the object
        // straight to OnClickObject.
        ASSERT_TRUE(y.h.tap(r.name));
        EXPECT_TRUE(y.played(r.sound));
        const double back = y.untilInput(2);
        // The tolerance of 0.05 still tells the two waits apart, 0.4 s against about 0.017 s.
        EXPECT_NEAR(back, r.wait, 0.05);
    }
}

TEST(CardumpFlow, ATargetWhoseColliderIsOffCannotBeTappedAgain) {
    Yard y;
    y.place(5, kYardY);
    ASSERT_TRUE(y.h.tap("luntai"));
    // Shorter than the 0.4 s tap wait, so the first tap is still being handled when the second
    // pick is tried.
    y.h.step(0.1);
    EXPECT_FALSE(y.fork->inputSubscribed);
    EXPECT_FALSE(y.pickable("luntai"));
    // Picks at the object's screen point with 3D volumes only, to confirm by a direct pick what
    // pickable() reports.
    engine::PickSettings only3D;
    only3D.volumes = engine::PickVolumes::Only3D;
    const auto at = y.h.screenPointOf("luntai");
    ASSERT_TRUE(at);
    engine::PickHit hit = engine::pick(*at, only3D);
    // Hitting nothing and hitting something else at that point are both fine; only the object
    // itself must not be returned.
    EXPECT_TRUE(!hit || hit.get()->name() != "luntai");
}

TEST(CardumpFlow, ADriveThatCannotArriveGivesTheInputAndTheTapBackAndTheReactionDoesNotAct) {
    const auto clearHall = [](Yard& y) {
        // Switches off entries 1 and 2 of both lists, as far as they exist; reverse entry 0
        // follows separately, and forward entry 0 stays on.
        for (auto* zones : {&y.mgr->m_stopChaches, &y.mgr->m_stopChaches_Reverse})
            for (size_t i = 1; i < zones->size() && i < 3; ++i) (*zones)[i]->gameObject().setActive(false);
        y.mgr->m_stopChaches_Reverse[0]->gameObject().setActive(false);
    };
    {
        SCOPED_TRACE("target x is the forklift's x");
        Yard y;
        clearHall(y);
        y.place(99.5f, kHallY);  // door 1 is approached from 104 - 4.5
        y.mgr->OnClickObject(y.find("Door1"));
        const double back = y.untilInput(8);
        // A drive of zero length has to count as an arrival: the full door sequence runs and the
        // input returns after 4.7 s, not right after the tap wait.
        EXPECT_NEAR(back, 0.4 + 4.3, 0.1);
    }
    {
        SCOPED_TRACE("drive blocked by a wall");
        Yard y;
        clearHall(y);
        y.place(102, kHallY);
        engine::GameObject& wall = *y.mgr->startCubewall;
        // Stands in the way between the forklift at 102 and Door2, so the drive starts but cannot
        // reach its end.
        wall.transform().setPosition({105.5f, 2, 0});
        y.h.step(0.1);
        y.markNow();
        y.mgr->OnClickObject(y.find("Door2"));
        const double back = y.untilInput(3);
        EXPECT_GT(back, 0) << "the drive gave up at the wall and gave the input back";
        // Well below the 4.7 s of a completed door sequence, so the input came back because the
        // drive ended early.
        EXPECT_LT(back, 1.5);
        EXPECT_TRUE(y.pickable("Door2")) << "the door can be tapped again";
        // Runs past the 3 s after which an arrived forklift would raise the door, so a sequence
        // that had started anyway would be heard.
        y.h.step(4);
        EXPECT_FALSE(y.played("stone_wall_up")) << "the door sequence did not run";
        EXPECT_LT(y.x(), 105.5f) << "it rests against the wall";
    }
}

TEST(CardumpFlow, TheEndTriggerDrivesOffWithTheWinTuneAndRequestsTheEndScene) {
    Yard y;
    y.place(405, kFarY);
    y.markNow();
    y.mgr->OnEndTrigger();
    EXPECT_TRUE(y.played("music_win"));
    EXPECT_FALSE(y.fork->inputSubscribed);
    const float x0 = y.x();
    // The scene request is bracketed: none has been made by 2.4 s, and it is there by 2.6 s.
    y.h.step(2.4);
    EXPECT_GT(y.x(), x0 + 5) << "drives right by itself";
    EXPECT_EQ(y.h.trace().count("scene_load_request", y.mark), 0u);
    y.h.step(0.2);
    EXPECT_TRUE(y.h.trace().contains(
        "scene_load_request", {{"scene", "cardumpend"}, {"type", "LoadingCacheStreamFadeAsync"}}, y.mark));
    EXPECT_TRUE(y.h.trace().contains("analytics", {{"name", "EndExpcardump"}}, y.mark));
    // By the time the end scene is requested the forklift is braking and no longer driving right.
    EXPECT_EQ(y.fork->GetMoveState(), L::Brake);
}

TEST(CardumpFlow, ASceneWithoutAnIndexTheReactionsUseIsRefusedNamingTheField) {
    engine::Json doc;
    std::string err;
    ASSERT_TRUE(engine::SceneFile::parseFile(engine::Paths::assets() + "/scenes/cardump.json", doc, err))
        << err;
    for (const char* field : {"fingerGuides", "m_stopChaches", "guideTriggers"}) {
        SCOPED_TRACE(field);
        // A new copy for each field, so that only one list is damaged at a time and the error can
        // be tied to it.
        engine::Json broken = doc;
        for (auto& o : broken["objects"])
            if (o.value("name", "") == "Scene1Manager") o["components"][0][field].erase(0);
        engine::SceneFile::Built b = engine::SceneFile::build(broken, "cardump.json");
        // The build itself has to fail, before any reaction could use the short list, and its
        // error has to contain the field's name.
        EXPECT_FALSE(b.ok());
        EXPECT_NE(b.error.find(field), std::string::npos) << b.error;
    }
}
