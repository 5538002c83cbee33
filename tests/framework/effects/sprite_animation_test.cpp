// Flip-books on an interface sprite: frame order, the timeline by loop, end type, direction and
// delay, and bad editor data (short duration list, start frame out of range, no frames).
#include "game/framework/effects/sprite_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_sprite.h"
#include "framework/effects/effects_scene.h"

namespace {

using namespace engine;
using fwtest::World;
using game::SpriteAnimation;
using Last = SpriteAnimation::LastFrameType;

// Borrowed pointers to components of one test object. They must not be used after the World or the
// object is gone.
struct Walker {
    UISprite* sprite;
    SpriteAnimation* anim;
};

// Builds a walker whose remaining fields the caller can still set before running the first frame,
// which is when the frames are collected. It loads the scene on each call, so the tests finish
// with one walker before they make the next.
Walker makeWalker(World& w, const std::string& prefix) {
    fxtest::loadEffectScene(w, "sprite_animation");  // the atlas and its sprites
    // Comes after the load, which puts the atlas file in place, so that the next lookup does not
    // return an atlas cached earlier.
    UIAtlas::clearCache();
    GameObject* o = CreateObject("TestWalker");
    auto* s = o->addComponent<UISprite>();
    s->atlas = "walker";
    // A name that the prefix "walk" does not match: seeing any walk sprite later proves that the
    // animation set it.
    s->spriteName = "stand";
    auto* a = o->addComponent<SpriteAnimation>();
    a->m_Prefix = prefix;
    return {s, a};
}

// The sprite names shown, one entry per change, over `seconds`.
std::vector<std::string> record(World& w, const Walker& wk, double seconds) {
    std::vector<std::string> shown;
    // A frame is 1/60 s, so 1.7 s are 102 frames.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        w.h().frames(1);
        // Sampled after each frame and stored only on a change. A sprite that stays, or is set
        // again to the same name, gives a single entry.
        if (shown.empty() || shown.back() != wk.sprite->spriteName) shown.push_back(wk.sprite->spriteName);
    }
    return shown;
}

using Names = std::vector<std::string>;

TEST(EffectsSpriteAnimation, FramesAreTheAtlasNamesInByteOrder) {
    World w;
    Walker wk = makeWalker(w, "walk");
    w.h().frames(1);
    // Names are compared as text and not by number: "walk1" is the beginning of "walk10" and so
    // comes first, and "walk10" precedes "walk2" because '0' sorts before '2'.
    EXPECT_EQ(wk.anim->m_SpriteNames, (Names{"walk1", "walk10", "walk2"}));
    EXPECT_EQ(wk.anim->m_FixedDeltas.size(), 3u);
    // A single matching sprite never advances.
    Walker one = makeWalker(w, "walk2");
    EXPECT_EQ(record(w, one, 1), (Names{"walk2"}));
    EXPECT_TRUE(one.anim->IsPlaying());
}

TEST(EffectsSpriteAnimation, TimelineTable) {
    struct Case {
        const char* what;
        bool loop;
        Last last;
        bool forward;
        Names shown;
        bool hiddenAtEnd, playingAtEnd;
    };
    const Case cases[] = {
        {"plain, once", false, Last::Null, true, {"walk1", "walk10", "walk2"}, false, false},
        {"plain, looping",
         true,
         Last::Null,
         true,
         {"walk1", "walk10", "walk2", "walk1", "walk10", "walk2", "walk1"},
         false,
         true},
        {"first frame: loop switched off",
         true,
         Last::FirstFrame,
         true,
         {"walk1", "walk10", "walk2", "walk1"},
         false,
         false},
        {"empty: hidden at the end", false, Last::Empty, true, {"walk1", "walk10", "walk2"}, true, false},
        {"backward from index 0", false, Last::Null, false, {"walk2", "walk10", "walk1"}, false, false},
    };
    for (const Case& c : cases) {
        World w;
        Walker wk = makeWalker(w, "walk");
        wk.anim->m_Loop = c.loop;
        // The end type can override the loop: with FirstFrame the looping case shows walk1 once
        // more and then stops, whereas Null keeps going round.
        wk.anim->m_LastFrameType = c.last;
        // 14 frames (0.233 s) are too short and 15 (0.25 s) are enough, with room for rounding. In
        // 102 frames the looping case changes six times after its first sprite, hence seven names.
        wk.anim->m_DefaultDelta = 0.24f;  // 15 frames of 1/60 s
        // Play(false) needs the collected frames, so autoplay is turned off and one frame runs
        // first. From index 0, playing backward begins at the last sprite.
        if (!c.forward) {
            wk.anim->m_AutoPlay = false;
            w.h().frames(1);
            wk.anim->Play(false);
        }
        EXPECT_EQ(record(w, wk, 1.7), c.shown) << c.what;
        EXPECT_EQ(wk.anim->IsHidden(), c.hiddenAtEnd) << c.what;
        EXPECT_EQ(wk.anim->IsPlaying(), c.playingAtEnd) << c.what;
    }
}

// The sprite switches at 1.2 s (delay 1 + 0.2) and 1.5 s, and the run ends at 1.7 s. Each sample
// keeps at least 0.05 s away from these moments and from the end of the delay. While hidden, the
// sprite already carries the name of the first frame.
TEST(EffectsSpriteAnimation, FrameAtGivenTimesWithADelayedHiddenStart) {
    World w;
    Walker wk = makeWalker(w, "walk");
    wk.anim->m_Delay = 1;
    wk.anim->m_StartHide = true;
    wk.anim->m_Loop = false;
    wk.anim->m_FixedDeltas = {0.2f, 0.3f, 0.2f};
    struct At {
        double t;
        const char* sprite;
        bool hidden;
    };
    // The first frame lasts the delay plus its own 0.2 s; the second 0.3 s.
    const At timeline[] = {{0.5, "walk1", true},   {1.05, "walk1", false},  {1.15, "walk1", false},
                           {1.3, "walk10", false}, {1.45, "walk10", false}, {1.65, "walk2", false},
                           {2.5, "walk2", false}};
    double t = 0;
    for (const At& a : timeline) {
        w.h().step(a.t - t);
        t = a.t;
        EXPECT_EQ(wk.sprite->spriteName, a.sprite) << "at " << a.t;
        EXPECT_EQ(wk.anim->IsHidden(), a.hidden) << "at " << a.t;
    }
    EXPECT_FALSE(wk.anim->IsPlaying());
}

TEST(EffectsSpriteAnimation, BadEditorDataIsClampedOrIgnored) {
    World w;
    // A duration list shorter than the frames: the missing ones use the default.
    Walker shortList = makeWalker(w, "walk");
    // Two durations for three frames: the run takes 0.2 + 0.2 + 0.5 = 0.9 s and ends well within
    // the 1.5 s recorded.
    shortList.anim->m_FixedDeltas = {0.2f, 0.2f};
    shortList.anim->m_DefaultDelta = 0.5f;
    shortList.anim->m_Loop = false;
    EXPECT_EQ(record(w, shortList, 1.5), (Names{"walk1", "walk10", "walk2"}));
    EXPECT_FLOAT_EQ(shortList.anim->FrameDelta(2), 0.5f);

    // A start frame past the end starts on the last frame.
    Walker late = makeWalker(w, "walk");
    // There are three frames, so 7 is brought down to index 2, "walk2".
    late.anim->m_StartFrame = 7;
    w.h().frames(2);
    EXPECT_EQ(late.sprite->spriteName, "walk2");
    // Out-of-range indices on either side leave the sprite as it is, while the valid index below
    // shows its frame and also stops playback.
    late.anim->ShowFrame(9);  // ignored
    late.anim->ShowFrame(-1);
    EXPECT_EQ(late.sprite->spriteName, "walk2");
    late.anim->ShowFrame(1);
    EXPECT_EQ(late.sprite->spriteName, "walk10");
    EXPECT_FALSE(late.anim->IsPlaying());

    // No frames at all: nothing shown, nothing advanced.
    Walker none = makeWalker(w, "run");
    w.h().frames(3);
    // With an empty frame list each of these calls has to return without touching an index, and
    // the sprite keeps its initial name "stand".
    none.anim->Play(false);
    none.anim->ShowFrame(0);
    none.anim->ResetToFirstFrame();
    EXPECT_EQ(record(w, none, 0.5), (Names{"stand"}));
}

TEST(EffectsSpriteAnimation, TheSceneAnimatesItsWalker) {
    World w;
    ASSERT_TRUE(fxtest::loadEffectScene(w, "sprite_animation"));
    auto* s = Find("Walker")->getComponent<UISprite>();
    std::vector<std::string> seen;
    // One second, long enough for three changes, the last of them going past the final frame back
    // to the first.
    for (int i = 0; i < 60; ++i) {
        w.h().frames(1);
        if (seen.empty() || seen.back() != s->spriteName) seen.push_back(s->spriteName);
    }
    EXPECT_EQ(seen, (Names{"walk1", "walk10", "walk2", "walk1"}));
}

}  // namespace
