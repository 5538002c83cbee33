// The choice screen by finger: a tap on each station (the level loads 2 s later when its scene
// exists, else the screen says so and carries on), taps that are no station, the dinosaur's
// doze gating, the station actions' timing, and the title's start button behind an open
// interface panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/time.h"
#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"
#include "frontend/frontend_fixture.h"
#include "game/frontend/choose_scene_controller.h"
#include "game/frontend/language_panel_button.h"
#include "game/frontend/privacy_policy.h"
#include "game/frontend/title_scene_manager.h"

namespace {
using fronttest::first;
using fronttest::FrontWorld;
using game::ChooseSceneController;

// The clips that mark a station action in the trace. The timing test at the end expects five
// different ones in the first cycle, so a changed clip name has to be changed here too.
constexpr const char* kActionSounds[] = {"extend", "sweep_car", "robotic_arm", "forklift_up_down",
                                         "cut_machine"};

// `since` is a trace position from mark(), so sounds logged before it are left out.
int actionSounds(FrontWorld& w, size_t since) {
    int n = 0;
    for (const char* s : kActionSounds) n += w.plays(s, since);
    return n;
}

TEST(FrontendChoose, EachStationTapLoadsItsLevelOnce) {
    // A station's name serves as the name of the object to tap and of the scene to load, and its
    // index also picks the vehicle in choose->cars, so the two lists must keep the same order.
    for (size_t i = 0; i < ChooseSceneController::kStations.size(); ++i) {
        const std::string key(ChooseSceneController::kStations[i]);
        SCOPED_TRACE(key);
        FrontWorld w;
        ASSERT_TRUE(w.h().loadScene("choose"));
        auto* choose = first<ChooseSceneController>();
        ASSERT_NE(choose, nullptr);
        const double t0 = w.h().time();
        w.h().step(2.6);  // the stations have risen
        engine::GameObject* car = choose->cars[i].get();
        // The resting size is read after the rise has ended; read earlier, it would be too small
        // and the bounce check would prove nothing.
        const float rest = car->transform().localScale().x;
        const size_t mark = w.mark();
        ASSERT_TRUE(w.h().tap(key));
        w.h().step(0.1);
        EXPECT_GT(car->transform().localScale().x, rest * 1.02f) << "the chosen vehicle bounces";
        EXPECT_EQ(w.plays("choice", mark), 1);
        // Without a scene for this station the choice must not latch: Tapped() stays false and
        // nothing is requested. Station actions come 2.0 s after loading and then every 1.5 s, so
        // the one due at 3.5 s falls between the tap at about 2.6 s and the check at about 4.7 s.
        if (!w.h().runtime().scenes().exists(key)) {
            EXPECT_FALSE(choose->Tapped());
            EXPECT_TRUE(w.h().events("scene_load_request", mark).empty());
            w.h().step(2.0);
            EXPECT_GT(actionSounds(w, mark), 0) << "the screen carries on";
            continue;
        }
        EXPECT_TRUE(choose->Tapped());
        // The request is already in the trace 0.1 s after the tap: the two-second wait lies
        // between the request and the scene change, not before the request.
        auto reqs = w.h().events("scene_load_request", mark);
        ASSERT_EQ(reqs.size(), 1u);
        EXPECT_EQ(reqs[0]["scene"], key);
        EXPECT_EQ(reqs[0]["type"], "LoadingCacheStreamFadeAsync");
        // A second tap, on another station, changes nothing; no new station action starts.
        const size_t after = w.mark();
        // The modulo wraps round, so index 4 is followed by station 0 and the second tap lands on
        // a different station.
        ASSERT_TRUE(w.h().tap(std::string(ChooseSceneController::kStations[(i + 1) % 5])));
        EXPECT_TRUE(w.h().events("scene_load_request", after).empty());
        EXPECT_EQ(w.plays("choice", after), 0);
        // One full action period passes. Had the cycle gone on, the action due at 3.5 s would fall
        // into this window of about 2.7 to 4.2 s.
        w.h().step(1.5);
        EXPECT_EQ(actionSounds(w, after), 0);
        ASSERT_TRUE(w.h().runUntilScene("Loading", 3));
        // t0 + 2.6 is the moment just before the tap, so the difference is the time from the tap
        // to the "Loading" scene.
        EXPECT_GE(w.h().time() - (t0 + 2.6), 2.0) << "the level is asked for 2 s ahead";
    }
}

// The guide dinosaur stays whole on a 16:9 screen while it breathes, blinks and dozes.
TEST(FrontendChoose, TheDinosaurIsWhollyOnAWideScreen) {
    FrontWorld w;
    ASSERT_TRUE(w.h().loadScene("choose"));
    engine::GameObject* dino = engine::Find("GuideDino");
    ASSERT_NE(dino, nullptr);
    auto* art = dino->getComponent<engine::SkeletonRenderer>();
    ASSERT_NE(art, nullptr);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The starting values lie far outside the scene, so the first frame replaces them; afterwards
    // they hold the furthest reach over the whole run.
    float left = 1e9f, right = -1e9f, bottom = 1e9f;
    // 480 frames, eight seconds at 60 frames a second. The bounds are read on each frame because
    // the animation moves them, and a single pose could miss the widest one.
    for (int i = 0; i < 8 * 60; ++i) {
        w.h().frames(1);
        const engine::Rect b = art->worldBounds();
        left = std::min(left, b.x);
        right = std::max(right, b.x + b.w);
        bottom = std::min(bottom, b.y);
    }
    const engine::Vec3 c = cam->transform().position();
    // The orthographic size is half the height of the view, and the aspect turns it into half the
    // width: at 1334 x 750 the aspect is about 1.78, so a size of 5 would reach about 8.9 units to
    // each side.
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    EXPECT_GT(left, c.x - halfW) << "its tail is on the screen";
    EXPECT_LT(right, c.x + halfW);
    EXPECT_GT(bottom, c.y - halfH) << "its feet are on the screen";
}

TEST(FrontendChoose, TapsThatAreNoStationAreIgnored) {
    FrontWorld w;
    ASSERT_TRUE(w.h().loadScene("choose"));
    auto* choose = first<ChooseSceneController>();
    w.h().step(2.6);
    const size_t mark = w.mark();
    ASSERT_TRUE(w.h().tap("GuideDino"));  // its click collider is seen by the pick too
    w.h().tapAt({667, 20});               // grass: nothing under the finger
    EXPECT_FALSE(choose->Tapped());
    EXPECT_TRUE(w.h().events("scene_load_request", mark).empty());
    // A little longer than one action period, so an undisturbed cycle must sound at least once in
    // it.
    w.h().step(1.6);
    EXPECT_GT(actionSounds(w, mark), 0) << "the station actions go on";
}

TEST(FrontendChoose, DozeGating) {
    FrontWorld w;
    ASSERT_TRUE(w.h().loadScene("choose"));
    w.h().frames(2);
    auto* choose = first<ChooseSceneController>();
    engine::SkeletonAnimation* dino = choose->skel_jianlong.get();
    // A doze plays one of two clips, so both are added up and the test does not depend on which
    // one was picked.
    auto dozes = [&](size_t since) {
        return w.plays("player_doze1", since) + w.plays("player_doze2", since);
    };
    // The click goes straight to the listener without a pick on the screen, so the outcome depends
    // on the doze conditions alone.
    auto clickDino = [&] { engine::UIEventListener::Get(dino->gameObject()).OnClick(); };

    size_t mark = w.mark();
    clickDino();  // allowed at once: the last doze counts as 3 s ago
    EXPECT_EQ(dozes(mark), 1);
    EXPECT_EQ(dino->currentAnimationName(0), "changshijiandaiji2");
    w.h().step(1.0);
    // The doze replaced the breathing animation, so it is put back by hand; the time since the
    // last doze is then the one condition left that can refuse the click.
    dino->SetAnimation(0, "huxi", true);
    clickDino();  // breathing, but within 3 s of the last doze
    EXPECT_EQ(dozes(mark), 1);
    // 1.0 + 2.2 = 3.2 s since the doze: the time condition is now met, and the animation is what
    // decides.
    w.h().step(2.2);
    dino->SetAnimation(0, "kaixin", false);
    clickDino();  // more than 3 s, but not breathing
    EXPECT_EQ(dozes(mark), 1);
    dino->SetAnimation(0, "huxi", true);
    clickDino();
    EXPECT_EQ(dozes(mark), 2);
}

TEST(FrontendChoose, AfterTheChoiceTheDinosaurTakesNoClicksButItsTimerStillDozes) {
    FrontWorld w;
    ASSERT_TRUE(w.h().loadScene("choose"));
    // A station without a scene does not latch the choice, so the state this test is about could
    // not be reached.
    if (!w.h().runtime().scenes().exists("cardump")) GTEST_SKIP() << "no \"cardump\" scene yet";
    w.h().step(0.1);  // early, before any doze: the last doze still counts as 3 s ago
    auto* choose = first<ChooseSceneController>();
    engine::Handle<engine::SkeletonAnimation> dino = choose->skel_jianlong;
    ASSERT_TRUE(w.h().tap("cardump"));
    ASSERT_TRUE(choose->Tapped());
    EXPECT_EQ(dino->currentAnimationName(0), "kaixin");
    // The tap started "kaixin", which would itself refuse a click. With "huxi" back on the track,
    // a refusal can be due only to the choice already made.
    dino->SetAnimation(0, "huxi", true);
    const size_t mark = w.mark();
    engine::UIEventListener::Get(dino->gameObject()).OnClick();
    EXPECT_EQ(w.plays("player_doze1", mark) + w.plays("player_doze2", mark), 0);
    ASSERT_EQ(dino->currentAnimationName(0), "huxi") << choose->LastDozeTime() << " " << engine::Time::time();
    choose->DozeGuideDino();  // what the random timer calls
    EXPECT_EQ(w.plays("player_doze1", mark) + w.plays("player_doze2", mark), 1)
        << choose->LastDozeTime() << " now " << engine::Time::time() << " " << dino->currentAnimationName(0);
}

TEST(FrontendTitle, StartButtonBehindAnOpenPanelIsNotTapped) {
    FrontWorld w;
    ASSERT_TRUE(w.h().loadScene("title"));
    auto* title = first<game::TitleSceneManager>();
    // The title accepts a tap only after a while, so the test waits for that state for up to five
    // seconds; an earlier tap could be ignored for the wrong reason.
    ASSERT_TRUE(w.h().runUntil([&] { return title->WaitingForTap(); }, 5));
    engine::UIEventListener::Get(*first<game::PrivacyButton>()->English.get()).OnClick();
    w.h().frames(1);
    auto* panel = first<game::PrivacyPolicy>();
    ASSERT_NE(panel, nullptr);
    const size_t mark = w.mark();
    ASSERT_TRUE(w.h().tap("StartButton"));  // lands on the panel's backdrop, which closes it
    EXPECT_TRUE(w.h().events("scene_load_request", mark).empty());
    EXPECT_TRUE(title->WaitingForTap()) << "the handler stays";
    // The panel is gone after a frame, and the same tap then reaches the button it was covering.
    w.h().frames(1);
    EXPECT_EQ(first<game::PrivacyPolicy>(), nullptr);
    ASSERT_TRUE(w.h().tap("StartButton"));
    EXPECT_TRUE(w.h().trace().contains("scene_load_request", {{"scene", "choose"}}, mark));
}

}  // namespace

namespace {

TEST(FrontendChoose, FirstStationActionAtTwoSecondsThenEveryOneAndAHalf) {
    FrontWorld w;
    // Marked before loading, so sounds logged while the scene starts are not missed; t0 below is
    // the zero point for the times.
    const size_t mark = w.mark();
    ASSERT_TRUE(w.h().loadScene("choose"));
    const double t0 = engine::Time::time();
    // The fifth action is due at 2.0 + 4 * 1.5 = 8.0 s and the sixth at 9.5 s, so the run covers
    // the whole first cycle with time to spare.
    w.h().step(9.6);
    std::vector<double> at;
    std::set<std::string> firstCycle;
    for (const auto& e : w.h().events("sound_play", mark))
        for (const char* s : kActionSounds)
            if (e.value("clip", "") == s) {
                // The size is tested before the new time is added, so exactly the first five
                // sounds enter the set; a sixth cannot hide a repeat within the cycle.
                if (at.size() < 5) firstCycle.insert(s);
                at.push_back(e["t"].get<double>() - t0);
            }
    ASSERT_GE(at.size(), 5u);
    // The tolerance is 0.05 s, three frames at 60 frames a second, because an action can only
    // start on a frame.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(at[i], 2.0 + 1.5 * static_cast<double>(i), 0.05) << i;
    EXPECT_EQ(firstCycle.size(), 5u) << "every vehicle shows its tool once in the first cycle";
}

}  // namespace
