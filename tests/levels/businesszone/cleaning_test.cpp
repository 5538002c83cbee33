// The street's cleaning jobs on the scene itself: each dirt spot is sucked up under the sweeper
// and its stop wall goes with it, the cobweb and the flyers are wiped off their walls, and the pine
// cone falls and is collected; every job gives the sweeper's input back, also when its drive
// cannot arrive.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/businesszone/scene2_cleaning.h"
#include "levels/businesszone/street.h"

using namespace streettest;

namespace {
// Names the animation on track 0, or gives an empty string while there is no absorber animation,
// so callers can compare without a null check.
std::string Absorber(const game::SaodicheController& s) {
    return s.m_XishuiAnimation ? s.m_XishuiAnimation->currentAnimationName(0) : "";
}
// Searching backwards from position 0 can match at the start alone, so this is a prefix test that
// covers "ending1" and "ending2" alike.
bool Ending(const game::SaodicheController& s) { return Absorber(s).rfind("ending", 0) == 0; }
// Near-white pixels in a box around a screen point.
int WhitePixelsAround(const std::string& path, engine::Vec2 at) {
    rendertest::Picture pic(path);
    int n = 0;
    // Every second pixel is read from -30 to 30 both ways, which makes 31 * 31 = 961 samples at
    // most. The count is a measure for comparing two pictures, not an area.
    for (int dy = -30; dy <= 30; dy += 2)
        for (int dx = -30; dx <= 30; dx += 2) {
            const rendertest::Rgba c =
                pic.pixel(at.x + static_cast<float>(dx), at.y + static_cast<float>(dy));
            n += c.r > 225 && c.g > 225 && c.b > 225;
        }
    return n;
}
// Gives the time of the first matching sound since the last mark, or -1 if there was none, which
// is why callers test for >= 0. Matching by prefix accepts numbered variants of a clip.
double FirstPlay(Street& s, const std::string& prefix) {
    for (auto& e : s.h.events("sound_play", s.mark))
        if (e.value("clip", "").rfind(prefix, 0) == 0) return e["t"].get<double>();
    return -1;
}
}  // namespace

TEST(StreetCleaning, EachDirtSpotIsSuckedUpUnderTheSweeperAndItsStopWallGoesWithIt) {
    struct Row {
        const char* name;
        float roadY;
        const char* ending;
        bool washer;        // needClean: the washer spins during the absorb
        const char* run;    // the absorber's start: white water or plain
        const char* sound;  // prefix of the spot's own sound, "" for none
    };
    const Row rows[] = {
        {"shuizi1", kStreetY, "ending2", false, "starting2", "absorb_thing1"},
        {"Kele", kStreetY, "ending1", true, "starting1", ""},
        {"Bingqilin", kStreetY, "ending1", false, "starting1", "absorb_thing"},
        {"Luoye", kStreetY, "ending1", true, "starting1", "leaves"},
        {"BadApple", kStreetY, "ending1", false, "starting1", "absorb_thing"},
        {"shuizi", kUpperY, "ending2", true, "starting2", "absorb_thing2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Street s;
        engine::GameObject& spot = s.find(r.name);
        // The spot and its wall are destroyed during the job, so handles are kept: they turn false
        // once the object is gone, whereas a plain reference would dangle.
        engine::Handle<engine::GameObject> spotH(spot);
        // The position is copied now because the spot later moves along with the sweeper.
        const float spotX = spot.transform().position().x;
        // The wall is a child of the spot, which is how it disappears together with it.
        auto* wall = spot.getComponentInChildren<game::TriggerController>();
        ASSERT_NE(wall, nullptr) << "the spot carries its stop wall";
        engine::Handle<game::TriggerController> wallH(*wall);
        s.place(spotX - 4, r.roadY);
        s.markNow();
        s.mgr->OnClickObject(spot);
        EXPECT_FALSE(s.sweeper->inputSubscribed);
        // A tap takes 0.4 s to act when the sweeper is near; shortly after that the spot must
        // already refuse another one.
        s.h.step(0.45);
        EXPECT_FALSE(s.pickable(r.name)) << "one job per spot";
        // Both states pass before the ending begins, so they are remembered frame by frame; asking
        // afterwards would find them gone.
        bool sawRun = false, sawWasher = false;
        ASSERT_TRUE(s.h.runUntil(
            [&] {
                sawRun |= Absorber(*s.sweeper) == r.run;
                sawWasher |= s.sweeper->isWashing;
                return Ending(*s.sweeper);
            },
            12));
        EXPECT_TRUE(sawRun);
        EXPECT_EQ(sawWasher, r.washer);
        EXPECT_EQ(Absorber(*s.sweeper), r.ending);
        const double ended = s.h.time();
        // The sweeper stands with its intake over the spot, which rides along in it.
        EXPECT_NEAR(s.x(), spotX + 1.75f, 0.2f);
        // The handle is checked before it is used, because the next line follows it to the spot.
        ASSERT_TRUE(spotH);
        EXPECT_EQ(spotH->transform().parent(), &s.sweeper->gameObject());
        if (*r.sound)
            EXPECT_GE(FirstPlay(s, r.sound), 0) << r.sound;
        else
            EXPECT_LT(FirstPlay(s, "absorb_thing"), 0) << "a juice spot is silent";
        ASSERT_TRUE(s.h.runUntil([&] { return s.sweeper->inputSubscribed; }, 3));
        // The input comes back 2 s after the ending animation was first seen, not as soon as the
        // suction stops.
        EXPECT_NEAR(s.h.time() - ended, 2.0, 0.1);
        s.h.frames(2);
        EXPECT_FALSE(spotH) << "the spot is gone";
        EXPECT_FALSE(wallH) << "and its stop wall with it: the road is open";
    }
}

TEST(StreetCleaning, AnOthersSpotsSoundComesHalfASecondIntoTheSuck) {
    Street s;
    engine::GameObject& spot = s.find("BadApple");
    s.place(spot.transform().position().x - 4, kStreetY);
    s.markNow();
    s.mgr->OnClickObject(spot);
    double started = -1;
    ASSERT_TRUE(s.h.runUntil(
        [&] {
            // Keeps the time of the first frame in which the spot hangs on the sweeper; the test
            // on started < 0 prevents later frames from overwriting it.
            if (started < 0 && spot.transform().parent() == &s.sweeper->gameObject()) started = s.h.time();
            return FirstPlay(s, "absorb_thing") >= 0;
        },
        10));
    EXPECT_NEAR(FirstPlay(s, "absorb_thing") - started, 0.5, 0.05);
}

TEST(StreetCleaning, ALeavesSpotWhoseSoundIsMissingStillFinishes) {
    Street s;
    engine::GameObject& spot = s.find("Luoye");
    spot.getComponent<game::Scene2DirtyObject>()->leavesAudioName = "no_such_clip";
    s.place(spot.transform().position().x - 4, kStreetY);
    s.mgr->OnClickObject(spot);
    // Requiring more than 3 s shows that the job ran its course; a job that broke off at the
    // missing sound would hand the input back sooner.
    EXPECT_GT(s.untilInput(12), 3.0) << "no source to restart: the job goes on without it";
    s.h.frames(2);
    EXPECT_EQ(engine::Find("Luoye"), nullptr);
}

TEST(StreetCleaning, AJobWhoseDriveCannotArriveStillEndsAndGivesTheInputBack) {
    {
        SCOPED_TRACE("already at the stop");
        Street s;
        engine::GameObject& spot = s.find("Kele");
        // The sweeper already stands at the stop, 1.75 to the right of the spot, so there is no
        // way left to drive. The cleared flag makes sure no earlier arrival helps the job along.
        s.place(spot.transform().position().x + 1.75f, kStreetY);
        s.sweeper->arrivedTheTarget = false;
        s.mgr->OnClickObject(spot);
        EXPECT_GT(s.untilInput(10), 3.0);
        EXPECT_FALSE(engine::Find("Kele"));
    }
    {
        SCOPED_TRACE("a stale arrival from the job before");
        Street s;
        engine::GameObject& spot = s.find("Kele");
        const float stop = spot.transform().position().x + 1.75f;
        s.place(stop - 5, kStreetY);
        // With the flag still set, a job that trusted it would start sucking five units away from
        // the spot. The position at the ending shows whether it drove first.
        s.sweeper->arrivedTheTarget = true;
        s.mgr->OnClickObject(spot);
        ASSERT_TRUE(s.h.runUntil([&] { return Ending(*s.sweeper); }, 12));
        EXPECT_NEAR(s.x(), stop, 0.2f) << "it drove there first";
        EXPECT_GE(s.untilInput(3), 0);
    }
    {
        SCOPED_TRACE("braked by a wall on the way");
        Street s;
        engine::GameObject& spot = s.find("Kele");
        const float stop = spot.transform().position().x + 1.75f;
        s.place(stop - 8, kStreetY);
        engine::GameObject* wall = engine::CreateObject("CubeWall");
        // The wall's centre is 3.5 before the stop and the sweeper starts 8 before it, so the wall
        // is met on the way. At 4 high and centred 2 above the street, it reaches down to the
        // road.
        wall->transform().setPosition({stop - 3.5f, kStreetY + 2, 0});
        wall->addComponent<engine::BoxCollider2D>()->size = {0.5f, 4};
        // Gives the physics a moment to take in the new collider before the drive begins.
        s.h.step(0.1);
        s.mgr->OnClickObject(spot);
        EXPECT_GT(s.untilInput(25), 0) << "the drive gave up and the job ended";
        // Ending more than two units short proves that the wall really held the sweeper; without
        // this the case could pass on a normal arrival.
        EXPECT_LT(s.x(), stop - 2);
    }
}

TEST(StreetCleaning, TheCobwebIsBrushedOffWithoutTheAbsorber) {
    Street s(game::GameMode::NormalMode, true);
    engine::GameObject& web = s.find("Zhizhuwang");
    s.place(web.transform().position().x - 6, kStreetY);
    const auto at = s.h.screenPointOf("Zhizhuwang");
    ASSERT_TRUE(at);
    const int before = WhitePixelsAround(s.shoot("web_before"), *at);
    // The picture before must show enough white, or the comparison with a tenth of it at the end
    // would mean little.
    EXPECT_GT(before, 40) << "the web's white threads show on the wall";
    s.markNow();
    s.mgr->OnClickObject(web);
    bool sawAbsorb = false;
    engine::GameObject& head = *s.sweeper->washerNode;
    // Starts far below any real height, so the first frame replaces it. The highest point is kept
    // because the head is back in by the time the job ends.
    float headTop = -1e9f;
    ASSERT_TRUE(s.h.runUntil(
        [&] {
            sawAbsorb |= Absorber(*s.sweeper).rfind("starting", 0) == 0;
            headTop = std::max(headTop, head.transform().position().y);
            return s.sweeper->inputSubscribed;
        },
        12));
    EXPECT_FALSE(sawAbsorb) << "a cobweb only brushes";
    EXPECT_GE(FirstPlay(s, "cobweb"), 0);
    // The flyers' sounds must stay out: a cobweb is a wall job too, but nothing is sucked in.
    EXPECT_LT(FirstPlay(s, "paper_in"), 0);
    EXPECT_LT(FirstPlay(s, "inhale_flyer"), 0);
    EXPECT_FALSE(s.pickable("Zhizhuwang"));
    EXPECT_GT(headTop, s.pos().y + 0.9f) << "the washer head went out to the web";
    EXPECT_NEAR(s.x(), web.transform().position().x - 2.04f, 0.25f);
    // The sweeper stands where it wiped; the web on the wall is gone.
    const auto after = s.h.screenPointOf("Zhizhuwang");
    ASSERT_TRUE(after);
    EXPECT_LT(WhitePixelsAround(s.shoot("web_after"), *after), before / 10);
}

TEST(StreetCleaning, EachFlyersPaperSoundComesAfterItsOwnDelay) {
    struct Row {
        game::Scene2WallObject::WallObjectType type;
        const char* flyer;
        const char* paper;
        double delay;
    };
    using W = game::Scene2WallObject::WallObjectType;
    for (Row r : {Row{W::flyer1, "flyer1", "paper_in1", 2.0}, Row{W::flyer2, "flyer2", "paper_in2", 2.2},
                  Row{W::flyer3, "flyer3", "paper_in3", 3.7}, Row{W::flyer4, "flyer4", "paper_in4", 1.4}}) {
        SCOPED_TRACE(r.flyer);
        Street s;
        engine::GameObject& board = s.find("Guanggaopai");
        // The one billboard in the scene is given each type in turn, so the four sounds and delays
        // are tested at the same place.
        board.getComponent<game::Scene2WallObject>()->wallObjType = r.type;
        s.place(board.transform().position().x - 6, kStreetY);
        s.markNow();
        s.mgr->OnClickObject(board);
        ASSERT_TRUE(s.h.runUntil([&] { return FirstPlay(s, r.paper) >= 0; }, 15));
        // The delay is measured from the flyer's own sound to the paper's, so the length of the
        // drive before it does not matter.
        EXPECT_NEAR(FirstPlay(s, r.paper) - FirstPlay(s, r.flyer), r.delay, 0.05);
        EXPECT_TRUE(s.h.trace().contains("log", {{"text", r.paper}}, s.mark));
        EXPECT_GE(s.untilInput(10), 0);
        EXPECT_GE(FirstPlay(s, "inhale_flyer"), 0);
    }
}

TEST(StreetCleaning, ThePineConeFallsWhenToldAndIsCollectedFromTheGround) {
    {
        SCOPED_TRACE("the drop zone while a scripted drive has the input");
        Street s;
        s.place(118, kStreetY);
        // The input is taken away before the cone drops, as a scripted drive would do. The drop
        // must leave it off, because giving it back is up to whoever took it.
        s.sweeper->SetInputEnabled(false);
        s.mgr->DropCone();
        s.h.step(0.1);
        EXPECT_FALSE(s.sweeper->inputSubscribed) << "the zone never hands the input back";
        EXPECT_FALSE(s.pickable("Xiangguo")) << "no tap while it falls";
        s.sweeper->SetInputEnabled(true);
        // Together with the 0.1 s above, the cone has had 2.2 s to fall, after which it must lie
        // half a unit above the street line and accept a tap.
        s.h.step(2.1);
        engine::GameObject& cone = s.find("Xiangguo");
        EXPECT_NEAR(cone.transform().position().y, kStreetY + 0.5f, 0.05f) << "lying on the street";
        EXPECT_TRUE(s.pickable("Xiangguo"));
        s.mgr->DropCone();  // fallen already: nothing
        s.h.step(0.1);
        EXPECT_TRUE(s.sweeper->inputSubscribed);
        // Collected: it flies into the intake; the absorb ends 0.3 s after the sound and the input
        // comes back 1.5 s after that.
        s.markNow();
        s.mgr->OnClickObject(cone);
        ASSERT_TRUE(s.h.runUntil([&] { return FirstPlay(s, "pineal_absorb") >= 0; }, 10));
        // The cone is hung on the intake for the flight, so it follows the sweeper while it
        // shrinks to almost nothing.
        EXPECT_EQ(cone.transform().parent()->name(), "Intake");
        const double absorbed = FirstPlay(s, "pineal_absorb");
        ASSERT_TRUE(s.h.runUntil([&] { return s.sweeper->inputSubscribed; }, 3));
        // The 0.3 s until the absorb ends and the 1.5 s until the input returns add up to 1.8 s
        // after the sound.
        EXPECT_NEAR(s.h.time() - absorbed, 1.8, 0.1);
        EXPECT_LT(cone.transform().localScale().x, 0.05f);
        EXPECT_FALSE(s.pickable("Xiangguo"));
    }
    {
        SCOPED_TRACE("a tap while it hangs");
        Street s;
        // With the drop zone switched off, it cannot be what makes the cone fall; the tap has to
        // do it.
        s.mgr->m_dropXiangguoTri->gameObject().setActive(false);
        s.place(124, kStreetY);  // near: the tap acts after 0.4 s
        s.mgr->OnClickObject(s.find("Xiangguo"));
        // Tapping the hanging cone just makes it fall. The wait is the 0.4 s before the tap acts,
        // with no drive or absorb after it, and the cone still has to be collected by another tap.
        EXPECT_NEAR(s.untilInput(1), 0.4, 0.05) << "it falls and the input is back at once";
        EXPECT_TRUE(s.mgr->m_xiangguo->onGround);
    }
}
