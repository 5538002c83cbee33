// The street-sweeper drive's flow on the scene itself: the start point, the walls that push the
// sweeper back, the Ferris wheel, tapped scenery by name and the end of the drive.
#include <gtest/gtest.h>

#include "engine/data/paths.h"
#include "engine/data/scene_file.h"
#include "levels/businesszone/street.h"

using namespace streettest;

namespace {
// Folds an Euler angle into (-180, 180] so that the tests can compare signed turns. fmod keeps the
// sign of its input, so z is within one turn either way and one correction is enough: 270 becomes
// -90, and -200 becomes 160.
float LocalZ(const engine::GameObject& o) {
    float z = std::fmod(o.transform().localEulerAngles().z, 360.0f);
    if (z > 180) z -= 360;
    if (z <= -180) z += 360;
    return z;
}
}  // namespace

TEST(StreetFlow, StartPointMusicAndFerrisWheel) {
    {
        // The inner block destroys this scene before the second Street is built, so the two are
        // never alive together.
        Street s(game::GameMode::NormalMode);
        EXPECT_NEAR(s.x(), -5.82f, 0.1f);
        EXPECT_TRUE(s.played("bgm_level1"));
        // Half a turn every 6 s, then it starts again from 0.
        engine::GameObject& wheel = *s.mgr->motianlun;
        s.h.step(2.5);  // 3 s since the start
        EXPECT_NEAR(LocalZ(wheel), -90, 6);
        // The wheel turns 30 degrees a second: near -177 at 5.9 s, near -3 at 6.1 s. The first
        // reading has to come before 6 s, because an angle just past -180 folds to a positive one
        // and would fail the check below.
        s.h.step(2.9);
        EXPECT_LT(LocalZ(wheel), -165);
        s.h.step(0.2);
        EXPECT_GT(LocalZ(wheel), -15) << "started over";
    }
    {
        Street s(game::GameMode::TestMode);
        EXPECT_NEAR(s.x(), -5.82f, 0.1f) << "the scene puts it at the start point too";
    }
}

TEST(StreetFlow, WallsPushTheSweeperBackByTwoAndTheReverseWallFiresAgain) {
    struct Row {
        const char* what;
        bool reverse;
        float offset;
    };
    for (const Row& r : {Row{"stop wall", false, -2}, Row{"reverse wall", true, 2}}) {
        SCOPED_TRACE(r.what);
        Street s;
        s.place(150, kStreetY);
        const float x0 = s.x();
        if (r.reverse) {
            // The handler is called directly, so the state a real contact leaves behind is set by
            // hand first. With hasTriggered already true, the later change to false can only be
            // the re-arming.
            game::TriggerController& wall = *s.mgr->m_stopChaches_Reverse[0];
            wall.onlyActiveOne = true;
            wall.hasTriggered = true;  // it fired once
            s.mgr->OnReverseStopWall(wall);
            s.h.step(1.2);
            EXPECT_TRUE(wall.hasTriggered);
            // 1.2 s and then 1.4 s after the call: the two checks bracket the re-arming at 1.3 s.
            s.h.step(0.2);
            EXPECT_FALSE(wall.hasTriggered) << "re-armed 1.3 s later";
        } else {
            s.mgr->OnStopWall();
            s.h.step(1.2);
        }
        EXPECT_FALSE(s.sweeper->inputSubscribed) << "still bouncing";
        EXPECT_TRUE(s.sweeper->alwaysFixRotate);
        // The offset is measured only once the input is back, because until then the bounce is
        // still moving the sweeper.
        EXPECT_GE(s.untilInput(1), 0);
        EXPECT_FALSE(s.sweeper->alwaysFixRotate);
        EXPECT_NEAR(s.x() - x0, r.offset, 0.25f);
    }
}

TEST(StreetFlow, TapsOnNamesTheStreetDoesNotListChangeNothing) {
    Street s;
    s.place(40, kStreetY);
    s.markNow();
    for (const char* name : {"Lamp", "House", "Saodiche"}) {
        SCOPED_TRACE(name);
        s.mgr->OnClickObject(s.find(name));
        // Longer than the 0.4 s wait of a near tap, so an action that was merely delayed would
        // show up here too.
        s.h.step(0.6);
        EXPECT_TRUE(s.sweeper->inputSubscribed) << "the sweeper keeps its input";
    }
    EXPECT_FALSE(s.played("click_thing1") || s.played("click_thing2"));
    // The child can still drive.
    const float x0 = s.x();
    // The input flag alone does not prove that steering works, so a finger is held to the right
    // and the distance is measured.
    s.h.hold(s.beside(300), 1.5);
    EXPECT_GT(s.x(), x0 + 3);
}

TEST(StreetFlow, IceCreamAboveTheSweeperAndTheSpider) {
    Street s;
    s.place(52, kStreetY);
    engine::GameObject& ice = s.find("Bingqilin");
    const engine::Vec3 onRoad = ice.transform().position();
    // Keeps the ice cream's own x and lifts it to half a unit above the sweeper's position, the
    // one case in which a tap on it is ignored.
    ice.transform().setPosition({onRoad.x, s.pos().y + 0.5f, 0});
    s.markNow();
    s.mgr->OnClickObject(ice);
    s.h.step(0.6);
    EXPECT_FALSE(s.played("click_thing1") || s.played("click_thing2")) << "not even the click sound";
    EXPECT_TRUE(s.sweeper->inputSubscribed);
    EXPECT_TRUE(s.pickable("Bingqilin"));

    // The spider: up, a tap does nothing; down, it cries and goes up.
    engine::GameObject& spider = s.find("Spider");
    s.mgr->OnClickObject(spider);
    s.h.step(0.1);
    EXPECT_FALSE(s.played("spider_cry") || s.played("spider_up"));
    s.mgr->SpiderDown();
    // Leaves time for the descent to finish, so that the looping hang animation is the one playing
    // when the tap comes.
    s.h.step(1.5);
    EXPECT_EQ(s.mgr->skel_Spider->currentAnimationName(0), "2-loop");
    // A fresh mark keeps the sounds of the descent out of the checks on this tap.
    s.markNow();
    s.mgr->OnClickObject(spider);
    s.h.step(0.1);
    EXPECT_TRUE(s.played("spider_cry"));
    EXPECT_TRUE(s.played("spider_up"));
    EXPECT_FALSE(s.mgr->m_spiderDown);
    EXPECT_EQ(s.mgr->skel_Spider->currentAnimationName(0), "3-up");
    EXPECT_TRUE(s.sweeper->inputSubscribed) << "the spider leaves the input alone";
}

TEST(StreetFlow, SpiderComesDownOnceWhateverTheZones) {
    Street s;
    s.markNow();
    s.mgr->SpiderDown();
    s.mgr->SpiderDown();
    s.h.step(1.5);
    // Counts go by whole clip name. If spider_down1 also counted as spider_down, this would be 2.
    // The second check allows exactly one of the three numbered variants.
    EXPECT_EQ(s.playedCount("spider_down"), 1u);
    EXPECT_EQ(s.playedCount("spider_down1") + s.playedCount("spider_down2") + s.playedCount("spider_down3"),
              1u);
}

TEST(StreetFlow, ANearTapActsAfterTheTapWaitAndAFarOneAfterAStep) {
    struct Row {
        float sweeperX;
        double acts;  // seconds until the sweeper drives to the spot
    };
    // At 8.5 the sweeper is near the puddle and waits out the tap time; at 1.5 it is far and
    // starts after one step of 1/50 s. With the 0.05 s tolerance the first row accepts 0.35 to
    // 0.45 s and the second at most 0.07 s, so neither can pass for the other.
    for (Row r : {Row{8.5f, 0.4}, Row{1.5f, 1.0 / 50}}) {
        SCOPED_TRACE(r.sweeperX);
        Street s;
        s.place(r.sweeperX, kStreetY);
        const double t0 = s.h.time();
        s.mgr->OnClickObject(s.find("shuizi1"));
        EXPECT_FALSE(s.sweeper->inputSubscribed) << "the input goes at once";
        ASSERT_TRUE(s.h.runUntil([&] { return s.sweeper->IsDriving(); }, 2));
        EXPECT_NEAR(s.h.time() - t0, r.acts, 0.05);
    }
}

TEST(StreetFlow, TheEndTriggerDrivesOffWithTheWinTuneAndRequestsTheEndScene) {
    Street s;
    s.place(326, kUpperY);
    // Puts the last reaction far in the past, so that no recent one stands in the way of the happy
    // animation expected below.
    s.sweeper->player->lastReactTime = -100;
    s.markNow();
    s.mgr->OnEndTrigger();
    EXPECT_TRUE(s.played("music_win"));
    EXPECT_FALSE(s.sweeper->inputSubscribed);
    const float x0 = s.x();
    s.h.step(0.35);
    EXPECT_NE(s.sweeper->player->Current().find("happy"), std::string::npos) << s.sweeper->player->Current();
    // Together with the 0.35 s above this is 2.65 s after the trigger, with no request yet. The
    // next 0.2 s brings it, so the request falls between 2.65 and 2.85 s.
    s.h.step(2.3);
    EXPECT_GT(s.x(), x0 + 5) << "drives right by itself";
    EXPECT_EQ(s.h.trace().count("scene_load_request", s.mark), 0u);
    s.h.step(0.2);
    EXPECT_TRUE(s.h.trace().contains("scene_load_request",
                                     {{"scene", "businesszoneend"}, {"type", "LoadingCacheStreamFadeAsync"}},
                                     s.mark));
    EXPECT_EQ(s.h.trace().count("analytics", s.mark), 1u);
    EXPECT_TRUE(s.h.trace().contains("analytics", {{"name", "EndExpbusinesszone"}}, s.mark));
    s.mgr->OnEndTrigger();  // a second entry changes nothing
    // Longer than the 2.85 s the first request needed, so a second one would have arrived by now.
    s.h.step(3);
    EXPECT_EQ(s.h.trace().count("scene_load_request", s.mark), 1u);
}

TEST(StreetFlow, ASceneShortOfTheZonesTheBindingsUseIsRefusedNamingTheField) {
    Street s;  // the game's templates and paths, as for the real load
    engine::Json doc;
    std::string err;
    ASSERT_TRUE(engine::SceneFile::parseFile(engine::Paths::assets() + "/scenes/businesszone.json", doc, err))
        << err;
    for (const char* field : {"m_airshipTris", "m_saodiTris", "lights", "fingerGuides", "guideTriggers"}) {
        SCOPED_TRACE(field);
        // Each pass starts from an intact copy and drops only the first element of one list, so
        // the error can be blamed on that field alone.
        engine::Json broken = doc;
        for (auto& o : broken["objects"])
            if (o.value("name", "") == "Scene2Manager") o["components"][0][field].erase(0);
        engine::SceneFile::Built b = engine::SceneFile::build(broken, "businesszone.json");
        EXPECT_FALSE(b.ok());
        EXPECT_NE(b.error.find(field), std::string::npos) << b.error;
    }
}
