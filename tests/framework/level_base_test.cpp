// The level and level-end manager bases: the start wall fitted to the aspect, click feedback
// sounds and scale, the idle-hint routine (also when its guide goes), hint removal, the win tune,
// and the end scenes' ducking before the celebration.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/screen.h"
#include "framework/framework_world.h"
#include "framework/level_services_fixture.h"
#include "game/framework/hints/finger_guides.h"
#include "game/framework/levelbase/base_scene_end_manager.h"
#include "game/framework/levelbase/base_scene_manager.h"
#include "game/framework/levelbase/ui_cheer.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

using namespace fwtest;
using namespace lstest;
using engine::Vec3;
using game::App;
using game::MgrAudio;

namespace {

// The using lines republish base members as public, so tests can start the hint routine and set
// its switches directly. The click handler is an empty stub because the tests call the feedback
// methods themselves.
struct TestLevel : game::BaseSceneManager {
    void OnClickObject(engine::GameObject&) override {}
    using BaseSceneManager::hintEnabled;
    using BaseSceneManager::hintVisible;
    using BaseSceneManager::IE_IdleHint;
    using BaseSceneManager::LogEndAnalytics;
    using BaseSceneManager::RemoveFingerGuide;
};

// The same opening-up for the end-scene base, which can be created without a click handler.
// ShowEndUI is made callable too, so a test can trigger the celebration at a moment it chooses.
struct TestEnd : game::BaseSceneEndManager {
    using BaseSceneEndManager::hintEnabled;
    using BaseSceneEndManager::hintVisible;
    using BaseSceneEndManager::IE_IdleHint;
    using BaseSceneEndManager::RemoveFingerGuide;
    using BaseSceneEndManager::ShowEndUI;
};

// A world with the sound clips on disk. The base constructor has already loaded the Start scene
// when these are written, so they are there for sounds played from the test body onwards.
struct SoundWorld : World {
    SoundWorld() {
        // Clicks last 0.05 s, less than the 0.1 s step between clicks in the feedback test. The
        // longer clips last 1.5 s, so a celebration sound is still present when the ducking test
        // looks after 1.0 s.
        for (const char* n : {"click_dino", "click_thing1", "click_thing2"}) writeClip(n, 0.05);
        for (const char* n : {"bgm", "bgm_choice", "bgm_level1", "bgm_level2", "bgm_level3", "music_win",
                              "machine", "victory", "dino_year", "star"})
            writeClip(n, 1.5);
    }
    // Reads the trace rather than live sources, so it also reports sounds that have already ended.
    std::vector<std::string> played(size_t since) {
        std::vector<std::string> out;
        for (auto& e : h().events("sound_play", since)) out.push_back(e.value("clip", ""));
        return out;
    }
    // Finds the live source of a clip by its child name under the audio root. Children waiting to
    // be destroyed are skipped, since one could still be listed beside its replacement. Gives null
    // when there is no root yet or the clip has no source.
    engine::AudioSource* source(const std::string& name) {
        engine::GameObject* root = MgrAudio::AudioRoot();
        if (!root) return nullptr;
        for (auto& c : root->children())
            if (c->name() == "Audio:" + name && !c->isPendingDestroy())
                return c->getComponent<engine::AudioSource>();
        return nullptr;
    }
};

}  // namespace

TEST(LevelBaseWall, StartWallMovesByTheAspectDifference) {
    struct Case {
        int w, h;
        float orthoSize, dx;
    };
    // The expected shift is (4/3 - width/height) x orthoSize. 1024x768 is exactly 4:3, so the wall
    // stays put; 1600x900 at size 5 gives (1.3333 - 1.7778) x 5 = -2.2222, and at size 3 it gives
    // -1.3333. 1000x800 is narrower than 4:3, so the wall moves the other way: (1.3333 - 1.25) x 5
    // = 0.4167.
    const Case cases[] = {
        {1024, 768, 5, 0}, {1600, 900, 5, -2.2222f}, {1000, 800, 5, 0.4167f}, {1600, 900, 3, -1.3333f}};
    World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::setSize(c.w, c.h);
        engine::Camera* cam = mainCamera(false, {0, 0, -10}, c.orthoSize);
        engine::GameObject* wall = engine::CreateObject("CubeWall");
        wall->transform().setPosition({-8, 1.5f, 0.25f});
        // Created inactive so that startCubewall is set before the manager wakes. Switching it on
        // then fits the wall at once, with no frame stepped.
        engine::GameObject* mgr = inactiveObject("Manager");
        mgr->addComponent<TestLevel>()->startCubewall = wall;
        mgr->setActive(true);
        const Vec3 p = wall->transform().position();
        EXPECT_NEAR(p.x, -8 + c.dx, 1e-3);
        EXPECT_EQ(p.y, 1.5f);
        EXPECT_EQ(p.z, 0.25f);
        // The camera has to be gone right away: no frame runs inside this loop, so a deferred
        // Destroy would leave it beside the next case's camera. The wall and manager can wait, as
        // the next manager gets a wall of its own.
        engine::DestroyImmediate(&cam->gameObject());
        engine::Destroy(wall);
        engine::Destroy(mgr);
    }
    // The screen size is process-wide and the World destructor does not set it back itself, so the
    // last case's size is replaced here.
    engine::Screen::setSize(1334, 750);
    // Without a wall or a camera: logged, nothing else.
    const size_t m = w.mark();
    engine::GameObject* mgr = inactiveObject("Manager");
    mgr->addComponent<TestLevel>();
    mgr->setActive(true);
    // Wall and camera are both missing here, yet a single error is expected, not one for each.
    EXPECT_EQ(w.logs("error", m).size(), 1u);
}

TEST(LevelBaseClick, SoundsByFormAndNameAndTheScalePop) {
    struct Case {
        bool endBase;
        bool withScale;
        const char* name;
        std::set<std::string> allowed;
    };
    // The name matters in one form alone: the level base without a scale gives Xunmenglong the
    // dino click. Passing a scale, or using the end base, gives the two ordinary clicks whatever
    // the name.
    const Case cases[] = {
        {false, false, "Xunmenglong", {"click_dino"}},
        {false, false, "Rock", {"click_thing1", "click_thing2"}},
        {false, true, "Xunmenglong", {"click_thing1", "click_thing2"}},
        {true, false, "Xunmenglong", {"click_thing1", "click_thing2"}},
        {true, true, "Rock", {"click_thing1", "click_thing2"}},
    };
    SoundWorld w;
    // A fixed seed makes the random choice between the two ordinary clicks repeat from run to run.
    engine::Random::seed(7);
    auto* level = engine::CreateObject("Level")->addComponent<TestLevel>();
    auto* end = engine::CreateObject("End")->addComponent<TestEnd>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.endBase ? " end" : " level") + (c.withScale ? " scaled" : ""));
        engine::GameObject* target = engine::CreateObject(c.name);
        std::set<std::string> heard;
        // Both ordinary clicks must turn up for the sets to match. With an even choice, 30 rounds
        // would miss one of them about twice in 2^30 runs.
        for (int i = 0; i < 30; ++i) {
            const size_t m = w.mark();
            if (c.endBase)
                c.withScale ? end->PlayClickFeedback(*target, 1.1f) : end->PlayClickFeedback(*target);
            else
                c.withScale ? level->PlayClickFeedback(*target, 1.1f) : level->PlayClickFeedback(*target);
            w.h().step(0.1);
            for (auto& s : w.played(m)) heard.insert(s);
        }
        // Comparing whole sets catches a click that was never heard as well as one that should not
        // have been played.
        EXPECT_EQ(heard, c.allowed);
        engine::Destroy(target);
    }
    // The pop: from scale 2 to the peak at 0.2 s, then to 1.
    for (float peak : {1.2f, 1.1f}) {
        engine::GameObject* target = engine::CreateObject("Box");
        target->transform().setLocalScale({2, 2, 2});
        w.h().frames(1);
        // The overload without a scale is expected to peak at 1.2, so that turn checks the default
        // and the other passes 1.1 explicitly. Both values are absolute: an object at scale 2
        // shrinks to the peak and finishes at 1, not back at 2.
        peak == 1.2f ? level->PlayClickFeedback(*target) : level->PlayClickFeedback(*target, peak);
        w.h().step(0.2);
        EXPECT_NEAR(target->transform().localScale().x, peak, 0.02f);
        w.h().step(0.6);
        EXPECT_TRUE(near(target->transform().localScale(), {1, 1, 1}));
    }
}

TEST(LevelBaseHint, IdleHintShowsReshowsAndEndsWhenTheGuideGoes) {
    for (bool endBase : {false, true}) {
        SCOPED_TRACE(endBase ? "end manager" : "level manager");
        World w;
        engine::GameObject* guide = engine::CreateObject("Guide");
        guide->setActive(false);
        engine::GameObject* mgrObj = engine::CreateObject("Manager");
        // Exactly one of level and end is set per turn, and the conditionals below pick that one.
        // Both bases must pass the same checks.
        TestLevel* level = endBase ? nullptr : mgrObj->addComponent<TestLevel>();
        TestEnd* end = endBase ? mgrObj->addComponent<TestEnd>() : nullptr;
        engine::Component* mgr = endBase ? static_cast<engine::Component*>(end) : level;
        auto routine =
            mgr->StartRoutine(endBase ? end->IE_IdleHint(*guide, 5) : level->IE_IdleHint(*guide, 5));
        w.h().step(0.1);
        EXPECT_TRUE(guide->activeSelf());
        // Hides the guide from outside while the routine runs; the routine has to notice and
        // switch it on again.
        guide->setActive(false);
        w.h().step(0.1);
        EXPECT_TRUE(guide->activeSelf()) << "re-shown";
        w.h().step(0.5);
        EXPECT_TRUE(routine.running());
        // The routine holds a reference to this guide, so it must see that the object is gone and
        // end by itself. It also has to leave the idle time at 0 and both switches on, ready for
        // another hint.
        engine::Destroy(guide);
        w.h().step(0.25);
        EXPECT_FALSE(routine.running());
        const float idle = endBase ? end->idleTimeNow() : level->idleTimeNow();
        EXPECT_EQ(idle, 0);
        EXPECT_TRUE(endBase ? end->hintEnabled : level->hintEnabled);
        EXPECT_TRUE(endBase ? end->hintVisible : level->hintVisible);

        // The switch cleared: the guide is hidden, the switches set again, the routine ends.
        engine::GameObject* g2 = engine::CreateObject("Guide2");
        // A second routine on the same manager shows that the first one's end left it usable.
        auto r2 = mgr->StartRoutine(endBase ? end->IE_IdleHint(*g2, 5) : level->IE_IdleHint(*g2, 5));
        w.h().step(0.2);
        (endBase ? end->hintEnabled : level->hintEnabled) = false;
        w.h().step(0.2);
        EXPECT_FALSE(r2.running());
        EXPECT_FALSE(g2->activeSelf());
        EXPECT_TRUE(endBase ? end->hintEnabled : level->hintEnabled);
    }
}

TEST(LevelBaseHint, RemoveFingerGuideStripsTheHintButKeepsTheObject) {
    World w;
    auto* level = engine::CreateObject("Level")->addComponent<TestLevel>();
    auto* end = engine::CreateObject("End")->addComponent<TestEnd>();
    engine::GameObject* tap = engine::CreateObject("TapGuide");
    tap->addComponent<game::FingerGuideClick>();
    engine::CreateObject("Hand", tap);
    engine::CreateObject("Ring", tap);
    engine::GameObject* swipe = engine::CreateObject("SwipeGuide");
    swipe->addComponent<game::FingerGuideSlide>();
    engine::CreateObject("Hand", swipe);
    engine::GameObject* bare = engine::CreateObject("Bare");
    engine::CreateObject("Child", bare);
    // This routine keeps running on the tap guide while its hint is stripped, to show that an
    // emptied guide does not end it.
    auto r = level->StartRoutine(level->IE_IdleHint(*tap, 5));
    w.h().step(0.2);
    const size_t m = w.mark();
    // Cleared by hand so that the later check proves the removal turned it on. That check comes
    // before any frame is stepped, so the running routine cannot have been the one to set it.
    level->hintVisible = false;
    level->RemoveFingerGuide<game::FingerGuideClick>(*tap);
    end->RemoveFingerGuide<game::FingerGuideSlide>(*swipe);
    level->RemoveFingerGuide<game::FingerGuideSlide>(*bare);  // no such hint: still strips the children
    EXPECT_TRUE(level->hintVisible);
    // Component and child removal is checked after some frames, which gives deferred destruction
    // time to finish.
    w.h().step(0.5);
    EXPECT_EQ(tap->getComponent<game::FingerGuideClick>(), nullptr);
    EXPECT_EQ(tap->transform().childCount(), 0u);
    EXPECT_EQ(swipe->getComponent<game::FingerGuideSlide>(), nullptr);
    EXPECT_EQ(swipe->transform().childCount(), 0u);
    EXPECT_EQ(bare->transform().childCount(), 0u);
    EXPECT_TRUE(tap->activeSelf());
    EXPECT_TRUE(r.running()) << "the hint routine keeps an empty, valid guide";
    EXPECT_TRUE(w.logs("error", m).empty());
}

TEST(LevelBaseMusic, StopMusicAndPlayWinStopsTheFiveTunesOnly) {
    SoundWorld w;
    MgrAudio& audio = App::Audio();
    // The machine sound is the control: it plays alongside the five tunes and must survive the
    // stop.
    for (const char* n : {"bgm", "bgm_choice", "bgm_level1", "bgm_level2", "bgm_level3", "machine"})
        audio.Play(n, true, 1, 1);
    auto* level = engine::CreateObject("Level")->addComponent<TestLevel>();
    level->StopMusicAndPlayWin();
    w.h().frames(1);
    for (const char* n : {"bgm", "bgm_choice", "bgm_level1", "bgm_level2", "bgm_level3"})
        EXPECT_FALSE(audio.IsPlaying(n)) << n;
    EXPECT_TRUE(audio.IsPlaying("music_win"));
    EXPECT_TRUE(audio.IsPlaying("machine"));
}

TEST(EndBaseDuck, ShowEndUIDucksWhatPlaysAndCelebratesAtFullVolume) {
    SoundWorld w;
    MgrAudio& audio = App::Audio();
    // The two sounds start with 1 and 0.8 but both must end at exactly 0.25, so ducking sets a
    // fixed level. Scaling by a quarter would leave the machine at 0.2.
    audio.Play("bgm", true, 1, 1);
    audio.Play("machine", true, 0.8f, 1);
    auto* end = engine::CreateObject("End")->addComponent<TestEnd>();
    end->m_endUI = engine::CreateObject("Cheer")->addComponent<game::UI_Cheer>();
    end->ShowEndUI();
    // Read before any frame is stepped, so the ducking has to happen inside ShowEndUI itself.
    EXPECT_FLOAT_EQ(w.source("bgm")->volume(), 0.25f);
    EXPECT_FLOAT_EQ(w.source("machine")->volume(), 0.25f);
    // Asks for the tune again at full volume while it is already playing and ducked; the request
    // must not raise it.
    audio.Play("bgm", true, 1, 1);
    w.h().step(1.0);
    EXPECT_FLOAT_EQ(w.source("bgm")->volume(), 0.25f) << "never turned back up";
    for (const char* n : {"victory", "dino_year", "star"}) {
        // The celebration sounds must start after the ducking: were they already playing, they
        // would be lowered to 0.25 as well.
        ASSERT_NE(w.source(n), nullptr) << n;
        EXPECT_FLOAT_EQ(w.source(n)->volume(), 1) << n;
    }
}

TEST(EndBaseDuck, WithoutAudioRootTheCelebrationStillStarts) {
    SoundWorld w;
    // Nothing has been played in this world, so there is no root yet. This pins down the
    // precondition that the rest of the test depends on.
    ASSERT_EQ(MgrAudio::AudioRoot(), nullptr);
    auto* end = engine::CreateObject("End")->addComponent<TestEnd>();
    // Called directly first, to show that ducking with no audio root simply returns; ShowEndUI
    // then has to get past the same state and still play the victory sound.
    end->DuckAudio();
    end->m_endUI = engine::CreateObject("Cheer")->addComponent<game::UI_Cheer>();
    const size_t m = w.mark();
    end->ShowEndUI();
    w.h().frames(1);
    const auto played = w.played(m);
    EXPECT_NE(std::find(played.begin(), played.end(), "victory"), played.end());
}
