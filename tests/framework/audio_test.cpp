// The sound manager: restart-not-replace, release after the clip's length, the missing-clip
// warning, scene changes, the release rules of every way to play, and the bundle path.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/platform/bundles.h"
#include "framework/framework_world.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_level.h"
#include "game/framework/seams/services.h"

using namespace fwtest;
using game::App;
using game::MgrAudio;
using Source = engine::AudioSource;

namespace {

// The clip lengths are what the tests measure their steps against: a release is due 2 s after bgm
// starts, 1 s after tone1s and 0.25 s after blip, at pitch 1. Changing a length here shifts the
// expected result of the steps below.
struct AudioWorld : World {
    AudioWorld() : World() {
        writeClip("bgm", 2.0);
        writeClip("tone1s", 1.0);
        writeClip("blip", 0.25);
    }
    MgrAudio& audio() { return App::Audio(); }
    // Counts only the direct children of the audio root, so a sound played on a caller's own
    // object is not seen. No root yet counts as zero sounds, and an object already marked for
    // destruction is skipped although it is still in the list.
    size_t soundObjects(const std::string& name) {
        engine::GameObject* root = MgrAudio::AudioRoot();
        if (!root) return 0;
        size_t n = 0;
        for (auto& c : root->children())
            if (c->name() == "Audio:" + name && !c->isPendingDestroy()) ++n;
        return n;
    }
    // Counts starts in the trace rather than living sources, which is how a test tells a source
    // that was left alone from one that was restarted.
    size_t plays(const std::string& clip, size_t since) {
        size_t n = 0;
        // The comparison adds 0 or 1. An event without a clip field reads as an empty name instead
        // of throwing.
        for (auto& e : h().events("sound_play", since)) n += e.value("clip", "") == clip;
        return n;
    }
};

}  // namespace

TEST(SoundManager, LoopingPlayTwiceKeepsOneSourceAndIgnoresTheSecondArguments) {
    AudioWorld w;
    const size_t m = w.mark();
    Source* a = w.audio().Play("bgm", true, 0.5f, 1);
    Source* b = w.audio().Play("bgm", true, 0.9f, 2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_FLOAT_EQ(a->volume(), 0.5f);
    EXPECT_FLOAT_EQ(a->pitch(), 1);
    EXPECT_EQ(w.soundObjects("bgm"), 1u);
    EXPECT_EQ(a->gameObject().parent()->name(), "Audio Root");
    EXPECT_EQ(w.audio().ResourceCount(), 1u);
    // A restart would return the same pointer as well, so only the number of start events can show
    // that the clip ran on.
    EXPECT_EQ(w.plays("bgm", m), 1u) << "not restarted";
    EXPECT_TRUE(w.audio().IsPlaying("bgm"));
}

TEST(SoundManager, MissingClipWarnsAndMakesNothing) {
    AudioWorld w;
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three would have different types and could not stand in one braced list.
    for (auto play : {+[](MgrAudio& a) { return a.Play("nope", false, 1, 1); },
                      +[](MgrAudio& a) { return a.PlayDetached("nope", 1, 1); },
                      +[](MgrAudio& a) { return a.PlayPersistent("nope", true, 1, 1); }}) {
        // A fresh mark for each way of playing makes the comparison below demand exactly one
        // warning from each, not three in total.
        const size_t m = w.mark();
        EXPECT_EQ(play(w.audio()), nullptr);
        EXPECT_EQ(w.logs("warning", m), std::vector<std::string>{"There is no this audio clip : nope"});
    }
    EXPECT_EQ(w.soundObjects("nope"), 0u);
    EXPECT_EQ(w.audio().ResourceCount() + w.audio().PersistentCount(), 0u);
    EXPECT_FALSE(w.audio().IsPlaying("nope"));
}

TEST(SoundManager, NonLoopingSoundIsReleasedAfterItsClip) {
    AudioWorld w;
    const size_t m = w.mark();
    Source* s = w.audio().Play("tone1s");
    // A handle turns false when its object is destroyed, so it can still be asked after the
    // release; the raw pointer s could not.
    engine::Handle<engine::GameObject> obj(&s->gameObject());
    w.h().step(0.5);
    EXPECT_EQ(w.audio().Play("tone1s"), s);
    EXPECT_EQ(w.plays("tone1s", m), 1u) << "still playing: not restarted";
    // Now 1.05 s have passed, just over the clip's 1 s. Had the second Play at 0.5 s restarted the
    // clip or its release, the object would live until 1.5 s and the next check would fail.
    w.h().step(0.55);
    EXPECT_FALSE(obj);
    EXPECT_EQ(w.audio().ResourceCount(), 0u);
    EXPECT_FALSE(w.audio().IsPlaying("tone1s"));
}

TEST(SoundManager, ReleaseWaitsForTheClipAtItsPitch) {
    AudioWorld w;
    Source* s = w.audio().Play("tone1s", false, 1, 0.5f);  // plays 2 s
    engine::Handle<Source> hs(s);
    // At 1.5 s the clip's own length of 1 s is over but its playing time of 1 / 0.5 = 2 s is not,
    // so a release that ignored the pitch would be caught here. The next step ends at 2.1 s.
    w.h().step(1.5);
    ASSERT_TRUE(hs);
    EXPECT_TRUE(hs->isPlaying());
    w.h().step(0.6);
    EXPECT_FALSE(hs);
}

// Unlike Play, a second detached play of one name gives a second source. Neither is entered in a
// table, yet both are still released after their clip.
TEST(SoundManager, DetachedSoundsOverlapAndStayOutOfTheTables) {
    AudioWorld w;
    Source* a = w.audio().PlayDetached("blip");
    Source* b = w.audio().PlayDetached("blip");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(w.soundObjects("blip"), 2u);
    EXPECT_EQ(w.audio().ResourceCount(), 0u);
    w.h().step(0.35);
    EXPECT_EQ(w.soundObjects("blip"), 0u);
}

TEST(SoundManager, StopLaterActsOnTheNextFrame) {
    AudioWorld w;
    Source* s = w.audio().Play("bgm", true);
    engine::Handle<Source> hs(s);
    // Even with no delay the release does not happen inside the call, so the sound still counts as
    // playing on the next line.
    w.audio().StopLater("bgm", 0);
    EXPECT_TRUE(w.audio().IsPlaying("bgm"));
    w.h().frames(2);
    EXPECT_FALSE(hs);
    EXPECT_FALSE(w.audio().IsPlaying("bgm"));
}

// In each row a release is already pending for the first play, from StopLater or from the end of a
// one-shot, when a loop of the same name is asked for. That older release must not take the new
// loop with it.
TEST(SoundManager, TheSoundAskedForLastIsTheOneHeard) {
    struct Case {
        const char* what;
        const char* name;
        // A first play that does not loop brings its own release after the clip, which is why the
        // rows without a stop still have one pending.
        bool firstLoop;
        float stopDelay;  // < 0: no stop between the two plays
        double gap;       // seconds from the stop (or first play) to the second play; 0 = same frame
        // Picks PlayPersistent and its own count, and is also passed to StopLater so that the stop
        // looks for the persistent sound.
        bool persistent;
    };
    const Case cases[] = {
        {"a loop stopped and played again in one frame", "bgm", true, 0, 0, false},
        {"a one-shot stopped and played again in one frame", "tone1s", false, 0, 0, false},
        {"played again while a later stop is pending", "bgm", true, 0.5f, 0.1, false},
        {"a loop asked for while the one-shot of the name plays", "blip", false, -1, 0.1, false},
        {"a loop asked for the frame the one-shot ends", "blip", false, -1, 0.25, false},
        {"a persistent loop stopped and played again in one frame", "bgm", true, 0, 0, true},
        {"a persistent loop asked for while its one-shot plays", "blip", false, -1, 0.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioWorld w;
        MgrAudio& a = w.audio();
        // The second play passes true in every row, so whatever is heard at the end must be a
        // loop, whichever way the first one was played.
        auto play = [&](bool loop) {
            return c.persistent ? a.PlayPersistent(c.name, loop) : a.Play(c.name, loop);
        };
        // Held by handle because the first source may be destroyed during the gap or the long
        // step, and it is asked again after both.
        engine::Handle<Source> first(play(c.firstLoop));
        ASSERT_TRUE(first);
        if (c.stopDelay >= 0) a.StopLater(c.name, c.stopDelay, c.persistent);
        if (c.gap > 0) w.h().step(c.gap);
        engine::Handle<Source> second(play(true));
        ASSERT_TRUE(second);

        // The longest wait is tone1s's 1 s. In the row with the 0.5 s stop, 0.1 s is gone before
        // the second play, so that stop falls due 0.4 s into this step.
        w.h().step(1.2);  // past every pending stop and the end of every one-shot's clip
        EXPECT_TRUE(a.IsPlaying(c.name));
        EXPECT_TRUE(second && second->isPlaying() && second->loop());
        // Destroyed or merely silent both pass. Rows without a stop are left out, since there the
        // first source may itself have become the loop.
        if (c.stopDelay >= 0) EXPECT_FALSE(first && first->isPlaying()) << "the stopped source is gone";
        if (!c.persistent) EXPECT_EQ(w.soundObjects(c.name), 1u);
        EXPECT_EQ(c.persistent ? a.PersistentCount() : a.ResourceCount(), 1u);

        // A stop asked for now ends the sound that is heard.
        a.StopLater(c.name, 0, c.persistent);
        w.h().frames(2);
        EXPECT_FALSE(a.IsPlaying(c.name));
        EXPECT_FALSE(second);
        EXPECT_EQ(a.ResourceCount() + a.PersistentCount(), 0u);
    }
}

// Stop silences the source but leaves its entry, so the next Play finds it and returns the same
// pointer, playing again. StopLater, by contrast, ends in the source being destroyed.
TEST(SoundManager, StopAndPauseKeepTheEntrySoPlayRestarts) {
    AudioWorld w;
    Source* s = w.audio().Play("bgm", true);
    w.audio().Stop("bgm");
    EXPECT_FALSE(w.audio().IsPlaying("bgm"));
    EXPECT_EQ(w.audio().Play("bgm", true), s);
    EXPECT_TRUE(w.audio().IsPlaying("bgm"));
    EXPECT_EQ(w.audio().Pause("bgm"), s);
    EXPECT_FALSE(w.audio().IsPlaying("bgm"));
}

TEST(SoundManager, SceneChangeForgetsSceneSoundsAndKeepsPersistentOnes) {
    AudioWorld w;
    Source* scene = w.audio().Play("bgm", true);
    engine::GameObject* oldRoot = MgrAudio::AudioRoot();
    // Kept as a handle because the load destroys this root, and the sounds under it go too.
    engine::Handle<engine::GameObject> hRoot(oldRoot);
    Source* kept = w.audio().PlayPersistent("tone1s", true);
    engine::Handle<Source> hKept(kept);
    Source* once = w.audio().PlayPersistent("blip", false);
    engine::Handle<Source> hOnce(once);
    ASSERT_TRUE(scene && kept && once);

    // The load and the settling also have to take longer than blip's 0.25 s, as no further step is
    // made before its release is checked.
    ASSERT_TRUE(App::Level().LoadScene("Target", 0, game::SceneLoadType::Default));
    ASSERT_TRUE(w.settle());
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(w.audio().IsPlaying("bgm"));
    EXPECT_EQ(w.audio().ResourceCount(), 0u);
    EXPECT_TRUE(hKept);
    EXPECT_TRUE(w.audio().IsPlaying("tone1s"));
    // A non-looping persistent sound is still released after its clip, scene change or not.
    EXPECT_FALSE(hOnce);
    EXPECT_EQ(w.audio().PersistentCount(), 1u);

    // The first Play in the new scene has to build a new root, since the old one is gone, and hang
    // its source under it.
    Source* again = w.audio().Play("bgm", true);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(MgrAudio::AudioRoot(), nullptr);
    EXPECT_EQ(again->gameObject().parent(), MgrAudio::AudioRoot());
}

// What a release removes depends on what the play created: an object of its own, a component added
// to the caller, or nothing at all when the caller's source was borrowed.
TEST(SoundManager, ReleaseRuleTable) {
    enum Kind { OwnObject, BareCaller, CallerWithSource, BesideLoop };
    struct Case {
        const char* what;
        Kind kind;
        bool sourceGone;  // the source that played is destroyed
        bool objectGone;  // ... and with it its object
        bool loopPlays;   // a looping sound of the same name plays on
    };
    const Case cases[] = {
        {"Play: its Audio: object goes", OwnObject, true, true, false},
        {"PlayOn a bare object: only the source it added goes", BareCaller, true, false, false},
        {"PlayOn an object with a source: that source is stopped, not destroyed", CallerWithSource, false,
         false, false},
        {"PlayOn beside a looping Play of the name: the loop plays on", BesideLoop, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioWorld w;
        engine::GameObject* caller = engine::CreateObject("Caller");
        // Null in every row but one. Where it is set, PlayOn must pick this component up instead
        // of adding a second.
        Source* own = c.kind == CallerWithSource ? caller->addComponent<Source>() : nullptr;
        engine::Handle<Source> loop;
        if (c.kind == BesideLoop) loop = engine::Handle<Source>(w.audio().Play("blip", true));
        Source* s = c.kind == OwnObject ? w.audio().Play("blip") : w.audio().PlayOn(*caller, "blip", 1);
        ASSERT_NE(s, nullptr);
        if (own) EXPECT_EQ(s, own);
        engine::Handle<Source> hs(s);
        engine::Handle<engine::GameObject> hObj(&s->gameObject());

        // Past blip's 0.25 s, so the release of the one-shot has run in every row, while the loop,
        // where there is one, goes on.
        w.h().step(0.4);
        EXPECT_EQ(!hs, c.sourceGone);
        EXPECT_EQ(!hObj, c.objectGone);
        if (hs) EXPECT_FALSE(hs->isPlaying());
        // The handle is empty in the rows without a loop, so the left side is false there and
        // matches the table.
        EXPECT_EQ(loop && loop->isPlaying(), c.loopPlays);
        EXPECT_EQ(w.audio().IsPlaying("blip"), c.loopPlays);
        EXPECT_EQ(w.audio().ResourceCount(), c.loopPlays ? 1u : 0u);
    }
}

TEST(SoundManager, RandomPlayTracksOnlyLoopingDraws) {
    AudioWorld w;
    // The draw is random, but a one-shot must leave the table empty whichever of the two clips is
    // picked. The looping call names one clip, so its result is fixed.
    w.audio().PlayRandom({"blip", "tone1s"}, false);
    EXPECT_EQ(w.audio().ResourceCount(), 0u);
    w.audio().PlayRandom({"blip"}, true);
    EXPECT_EQ(w.audio().ResourceCount(), 1u);
    // An empty list has nothing to draw from and gives null.
    EXPECT_EQ(w.audio().PlayRandom({}, true), nullptr);
}

TEST(SoundManager, BundleSounds) {
    AudioWorld w;
    const std::string wav = engine::test::readFile(w.assets() + "/Audios/blip.wav");
    w.writeBundle(engine::bundleNameForPath("ding"), {{"ding.wav", wav}});
    // This bundle exists but holds no entry of its own name, so it tests the missing asset; the
    // name "absent" further down has no bundle at all.
    w.writeBundle(engine::bundleNameForPath("hollow"), {{"other.wav", wav}});

    // The callbacks write to these locals by reference in later frames, so they must outlive the
    // loading.
    Source* got = nullptr;
    int calls = 0;
    w.audio().PlayFromBundle(
        "ding", [&](Source* s) { got = s, ++calls; }, true, 0.7f);
    w.h().frames(4);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->gameObject().name(), "Audio:ding");
    EXPECT_FLOAT_EQ(got->volume(), 0.7f);
    EXPECT_TRUE(w.audio().IsPlaying("ding"));
    EXPECT_FALSE(App::Bundle().IsBundleLoaded("ding")) << "unloaded after the clip was read";

    // Taken as a base so that the next call can be shown to add no request. Its callback does not
    // come either: a caller must not wait for one when the loop already plays.
    const size_t downloads = w.fake().requested().size();
    w.audio().PlayFromBundle(
        "ding", [&](Source*) { ++calls; }, true, 1);
    w.h().frames(4);
    EXPECT_EQ(w.fake().requested().size(), downloads) << "already looping: nothing is loaded";
    EXPECT_EQ(calls, 1);

    w.audio().PlayFromBundle(
        "hollow", [&](Source*) { ++calls; }, false, 1);
    w.audio().PlayFromBundle(
        "absent", [&](Source*) { ++calls; }, false, 1);
    w.h().frames(4);
    EXPECT_EQ(calls, 1) << "a missing asset or bundle plays nothing";

    // A one-shot from a bundle is released after its clip, object and entry.
    Source* once = nullptr;
    // The loop has to go first. While it plays, another request for the name is ignored, as
    // checked above, and the one-shot would never start.
    w.audio().StopLater("ding", 0);
    w.h().frames(2);
    w.audio().PlayFromBundle(
        "ding", [&](Source* s) { once = s; }, false, 1);
    w.h().frames(4);
    ASSERT_NE(once, nullptr);
    engine::Handle<Source> hOnce(once);
    w.h().step(0.35);
    EXPECT_FALSE(hOnce);
    EXPECT_EQ(w.audio().BundleCount(), 0u);

    int detached = 0;
    // Checked only a few frames in, so the empty table comes from the sound never being entered,
    // not from its release.
    w.audio().PlayFromBundleDetached(
        "ding", [&](Source* s) { detached += s != nullptr; }, 1);
    w.h().frames(4);
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(w.audio().BundleCount(), 0u);
}

// Destroying the object directly leaves the manager with an entry whose source is dead. Each call
// must treat that entry as no sound: Stop does nothing, Pause gives null and Play makes a new
// source.
TEST(SoundManager, ASourceDestroyedBehindItsBackCountsAsAbsent) {
    AudioWorld w;
    Source* s = w.audio().Play("bgm", true);
    ASSERT_TRUE(engine::DestroyImmediate(&s->gameObject()));
    EXPECT_FALSE(w.audio().IsPlaying("bgm"));
    w.audio().Stop("bgm");
    w.audio().PauseAllTables("bgm");
    EXPECT_EQ(w.audio().Pause("bgm"), nullptr);
    Source* again = w.audio().Play("bgm", true);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isPlaying());
    // One, not two: the new source takes the dead entry's place.
    EXPECT_EQ(w.audio().ResourceCount(), 1u);
    // The release is queued before its target is destroyed, so it fires on nothing and must still
    // clear the entry.
    w.audio().StopLater("bgm", 0);
    ASSERT_TRUE(engine::DestroyImmediate(&again->gameObject()));
    w.h().frames(2);  // the release finds nothing to destroy
    EXPECT_EQ(w.audio().ResourceCount(), 0u);
}
