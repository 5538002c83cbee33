// The river's intro, loop and outro; tyre splashes with their one-second guard; the shared hint
// pulse and shake; and the animation sound handlers' random pick.
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "framework/framework_world.h"
#include "framework/level_services_fixture.h"
#include "game/framework/levelbase/tween_effects.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/scenery/small_audio.h"

using namespace fwtest;
using namespace lstest;
using engine::Vec3;
using game::App;

namespace {

// Returns the clip names of the sounds started since the mark, in order. An event without a clip
// gives an empty string, so the size still equals the number of plays.
std::vector<std::string> played(World& w, size_t since) {
    std::vector<std::string> out;
    for (auto& e : w.h().events("sound_play", since)) out.push_back(e.value("clip", ""));
    return out;
}

// Compares whole names, so a count of "river" does not include "river_in" or "river_out".
size_t countOf(const std::vector<std::string>& v, const std::string& s) {
    return std::count(v.begin(), v.end(), s);
}

}  // namespace

TEST(SmallRiverAudio, IntroThenLoopAndOutroCutsTheIntro) {
    for (bool leaveDuringIntro : {false, true}) {
        SCOPED_TRACE(leaveDuringIntro ? "leaves during the intro" : "stays");
        World w;
        // The lengths fix the timeline. The intro lasts 0.5 s, so the 0.2 s step below ends inside
        // it and the 0.7 s step ends in the loop.
        w.writeClip("river_in", 0.5);
        w.writeClip("river", 1.0);
        w.writeClip("river_out", 0.5);
        mainCamera(true, {0, 0, -10});
        engine::GameObject* river = engine::CreateObject("River");
        river->addComponent<BoxRenderer>();
        river->addComponent<game::RiverAudioController>();
        // Taken before the first frame, so that the intro's own start is part of the record.
        const size_t m = w.mark();
        w.h().frames(2);
        EXPECT_TRUE(App::Audio().IsPlaying("river_in"));
        EXPECT_FALSE(App::Audio().IsPlaying("river"));
        if (leaveDuringIntro) {
            w.h().step(0.2);
            river->transform().setPosition({60, 0, 0});
            // About 0.3 s of the intro was left when the river went off screen. A full second
            // gives a loop still queued behind the intro ample time to start, which it must not
            // do.
            w.h().step(1.0);
            EXPECT_FALSE(App::Audio().IsPlaying("river_in"));
            EXPECT_FALSE(App::Audio().IsPlaying("river"));
            EXPECT_EQ(countOf(played(w, m), "river"), 0u) << "the loop never starts";
            EXPECT_EQ(countOf(played(w, m), "river_out"), 1u);
        } else {
            w.h().step(0.7);
            EXPECT_TRUE(App::Audio().IsPlaying("river"));
            EXPECT_EQ(played(w, m), (std::vector<std::string>{"river_in", "river"}));
            river->transform().setPosition({60, 0, 0});
            w.h().frames(2);
            EXPECT_FALSE(App::Audio().IsPlaying("river"));
            EXPECT_TRUE(App::Audio().IsPlaying("river_out"));
        }
    }
}

TEST(SmallTyreAudio, OneSplashPerSecondAndOnlyForTheForklift) {
    World w;
    // The test counts plays and leaves open which of the four clips is picked, so all four have to
    // exist.
    for (int i = 1; i <= 4; ++i) w.writeClip("tyre_walk_water" + std::to_string(i), 0.1);
    auto* wet = engine::CreateObject("Puddle")->addComponent<game::LuntaiAudio>();
    engine::Collision2D forklift, other;
    forklift.collider = colliderObject("Chache");
    other.collider = colliderObject("Lajiche");
    // More than the one-second guard passes before the first hit, so that hit cannot be held back,
    // whatever moment the guard counts from.
    w.h().step(1.2);
    const size_t m = w.mark();
    wet->OnCollisionEnter2D(forklift);
    w.h().step(0.5);
    wet->OnCollisionEnter2D(forklift);
    wet->OnCollisionEnter2D(other);
    w.h().frames(1);
    EXPECT_EQ(played(w, m).size(), 1u);
    // The third hit comes about 1.1 s after the first and 0.6 s after the refused one. It must
    // sound, so a refused hit does not restart the guard.
    w.h().step(0.6);
    wet->OnCollisionEnter2D(forklift);
    w.h().frames(1);
    EXPECT_EQ(played(w, m).size(), 2u);
}

// The pulse runs from the object's own scale. With a rest scale of 2, the first peak is 2 x 1.1 =
// 2.2 and the second is 2 x 1.05 = 2.1.
TEST(SmallTweenEffects, PulseKeysAndStop) {
    World w;
    engine::GameObject* a = engine::CreateObject("A");
    a->transform().setLocalScale({2, 2, 2});
    w.h().frames(1);
    game::TweenEffects::PlayHintPulse(*a, 0);
    const double t0 = w.h().time();
    struct Key {
        double t;
        float scale;
    };
    // The movement ends at 0.96 s and the scale then rests for one second, so the cycle repeats
    // every 1.96 s. The key at 1.9 s lies in that rest, and the last key is the first peak of the
    // second cycle.
    for (const Key k : {Key{0.3, 2.2f}, Key{0.57, 2.0f}, Key{0.78, 2.1f}, Key{0.96, 2.0f}, Key{1.9, 2.0f},
                        Key{1.96 + 0.3, 2.2f}}) {
        // Frames do not land exactly on the keys, so a sample can come up to a frame late. The
        // tolerance of 0.03 allows for that.
        w.h().runUntil([&] { return w.h().time() - t0 >= k.t - 1e-9; }, 3);
        EXPECT_NEAR(a->transform().localScale().x, k.scale, 0.03f) << "at " << k.t;
    }
    engine::GameObject* b = engine::CreateObject("B");
    game::TweenEffects::PlayHintPulse(*b, 0);
    // After 0.15 s the second object is halfway up its first rise. A stop that jumped to the rest
    // scale or to the end of the tween would show in the comparison below.
    w.h().step(0.15);
    const float aNow = a->transform().localScale().x, bNow = b->transform().localScale().x;
    // The stop takes no object and ends the pulse on both. Each keeps the scale it had at that
    // moment, so a caller who wants the rest scale back has to set it.
    game::TweenEffects::StopHintPulse();
    EXPECT_FALSE(engine::tween::isTweening("Hint"));
    w.h().step(0.5);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, aNow);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, bNow);
}

TEST(SmallTweenEffects, OneShakeAtATimeInTheWholeGame) {
    World w;
    engine::GameObject* a = engine::CreateObject("A");
    engine::GameObject* b = engine::CreateObject("B");
    game::TweenEffects::PlayShake(*a, 0);
    // Refused, because the shake on the other object is still running. The limit is shared by all
    // objects, so this one must stay at scale 1 throughout the loop.
    game::TweenEffects::PlayShake(*b, 0);
    float aMax = 0;
    for (int i = 0; i < 12; ++i) {
        w.h().frames(1);
        aMax = std::max(aMax, a->transform().localScale().x);
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 1);
    }
    EXPECT_NEAR(aMax, 1.15f, 0.02f);
    w.h().step(0.5);
    EXPECT_TRUE(near(a->transform().localScale(), {1, 1, 1}));
    game::TweenEffects::PlayShake(*b, 0);  // the first one is over
    w.h().step(0.1);
    EXPECT_GT(b->transform().localScale().x, 1.1f);
}

TEST(SmallAnimationSounds, RandomPickIsUniformSkipsEmptyNamesAndNeedsTheScreen) {
    EXPECT_EQ(game::AE_Audio::SplitNames("a  b c "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(game::AE_Audio::SplitNames("   ").empty());
    World w;
    for (const char* n : {"a", "b", "c"}) w.writeClip(n, 0.02);
    mainCamera(true, {0, 0, -10});
    engine::GameObject* obj = engine::CreateObject("Crane");
    obj->addComponent<BoxRenderer>();
    auto* ae = obj->addComponent<game::AE_Audio>();
    w.h().frames(1);
    // The fixed seed makes the picks, and with them the counts below, the same on every run.
    engine::Random::seed(3);
    const size_t m = w.mark();
    for (int i = 0; i < 300; ++i) ae->PlayRandomAnimationSound("a  b c");
    w.h().frames(1);
    const auto heard = played(w, m);
    EXPECT_EQ(heard.size(), 300u);
    // With 300 picks from three names the mean is 100 each and the standard deviation about 8, so
    // the limits of 70 and 130 leave wide room for chance.
    for (const char* n : {"a", "b", "c"}) {
        EXPECT_GT(countOf(heard, n), 70u) << n;
        EXPECT_LT(countOf(heard, n), 130u) << n;
    }
    EXPECT_TRUE(w.logs("warning", m).empty()) << "no lookup of an empty name";
    obj->transform().setPosition({80, 0, 0});
    const size_t m2 = w.mark();
    // No frame runs between the move and these calls, so the visibility check has to use the
    // object's position at the time of the call.
    ae->PlayRandomAnimationSound("a b c");
    ae->PlayAnimationSoundIfVisible("a");
    ae->PlayAnimationSoundDetachedIfVisible("a");
    w.h().frames(1);
    EXPECT_TRUE(played(w, m2).empty()) << "off screen";
}

TEST(SmallTweenEffects, FadeSkeletonAlphaTintsWhiteToTheEndAlpha) {
    World w;
    auto* skel = engine::CreateObject("Dino")->addComponent<engine::SkeletonAnimation>();
    // Starting from a colour that is not white shows that the fade sets red, green and blue to 1
    // as well as changing the alpha.
    skel->color = {0.2f, 0.3f, 0.4f, 1};
    game::TweenEffects::FadeSkeletonAlpha(*skel, 0.25f, 0.5f);
    w.h().step(0.6);
    EXPECT_EQ(skel->color, (engine::Color{1, 1, 1, 0.25f}));
}
