/*
 * Drives audio sources through hand-stepped frames and checks their position, their playing state
 * and the sound lines they write to the trace. The fixture owns a runtime with audio installed,
 * and its sources move on only when a test calls rt.frame(dt), so positions can be worked out by
 * hand. Tables of cases cover starts, delays, loops, pitch and commands given mid-play; the later
 * tests cover refused starts, clamped settings and volume set for a whole subtree. A scripted
 * session at the end is run twice and must write the same trace both times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "audio_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install.h"
#include "engine/audio/source_group.h"
#include "engine/core/runtime.h"

using namespace engine;
using namespace audiotest;

namespace {

constexpr float kStopped = -1;  // expected: not playing, position 0
constexpr float kWaiting = -2;  // expected: busy with PlayDelayed's delay, position 0

// One start of a source and what must follow. Frame numbers count from the call, so stopFrame 8
// means the stop line is written during the eighth frame after it.
struct ClockCase {
    const char* name;
    bool loop;
    float pitch;
    float delay;               // 0: Play(), else PlayDelayed(delay)
    float dt;                  // unscaled frame delta
    // Real positions are 0 or more, which leaves the negative values free for the two markers. The
    // length of this list also sets how many frames the case runs.
    std::vector<float> after;  // position after each frame, or kStopped / kWaiting
    uint64_t playFrame;        // frame of the "sound_play" line (0: at the call)
    uint64_t stopFrame;        // frame of the "sound_stop" line (0: none)
};

// Gives step, 2*step, up to count*step, leaving out 0 because the list starts after the first
// frame. Multiplying instead of summing keeps rounding errors from piling up.
std::vector<float> ramp(float step, int count) {
    std::vector<float> v;
    for (int i = 1; i <= count; ++i) v.push_back(step * static_cast<float>(i));
    return v;
}
// Puts the pieces end to end, so a row can mix ramps with single values and markers.
std::vector<float> join(std::vector<std::vector<float>> parts) {
    std::vector<float> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

std::vector<ClockCase> clockCases() {
    const float W = kWaiting, S = kStopped;
    // A 1 s clip at pitch 2 moves 0.25 s of clip in a 0.125 s frame: 0.25, 0.5, 0.75, then the end
    // in frame 4. With a delay of 0.5 the first three frames wait, the fourth uses up the delay
    // exactly and stands at 0, and the clip ends eight frames later at pitch 1, in frame 12. A
    // looping clip shows 0 where the other kind shows stopped, and has no stop frame.
    return {
        {"once pitch 1 ends at 1 s", false, 1, 0, 0.125f, join({ramp(0.125f, 7), {S, S}}), 0, 8},
        {"once pitch 2 ends at 0.5 s", false, 2, 0, 0.125f, join({ramp(0.25f, 3), {S, S}}), 0, 4},
        {"once pitch 0.5 ends at 2 s", false, 0.5f, 0, 0.125f, join({ramp(0.0625f, 15), {S}}), 0, 16},
        {"loop pitch 1 wraps", true, 1, 0, 0.125f, join({ramp(0.125f, 7), {0, 0.125f}}), 0, 0},
        {"loop pitch 2 wraps twice", true, 2, 0, 0.125f, join({ramp(0.25f, 3), {0}, ramp(0.25f, 3), {0}}), 0,
         0},
        {"loop pitch 0.5 wraps at 2 s", true, 0.5f, 0, 0.125f, join({ramp(0.0625f, 15), {0, 0.0625f}}), 0, 0},
        {"delay 0.5 then 1 s", false, 1, 0.5f, 0.125f, join({{W, W, W, 0}, ramp(0.125f, 7), {S}}), 4, 12},
        {"delay 0.5 at pitch 2", false, 2, 0.5f, 0.125f, join({{W, W, W, 0}, ramp(0.25f, 3), {S}}), 4, 8},
        {"delay 0.5 looping", true, 1, 0.5f, 0.125f, join({{W, W, W, 0}, ramp(0.125f, 7), {0}}), 4, 0},
        // The part of the frame after the delay already plays: 0.6 - 0.5 = 0.1 s in.
        {"delay 0.5 with 0.2 s frames", false, 1, 0.5f, 0.2f, {W, W, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, S}, 3, 8},
    };
}

// Gives the tests a fresh runtime and a clip of exactly 1 s, so a position in seconds is also the
// fraction played.
struct AudioClockTest : ::testing::Test {
    Runtime rt;
    ClipPtr clip = makeClip("tone", 1.0);
    void SetUp() override { installAudio(rt); }
    // Makes a new object with a configured source but doesn't start it, so a test can begin
    // recording before the first sound line.
    AudioSource* source(bool loop = false, float pitch = 1) {
        auto* s = CreateObject("speaker")->addComponent<AudioSource>();
        s->setClip(clip);
        s->setLoop(loop);
        s->setPitch(pitch);
        return s;
    }
};

}  // namespace

// Each case runs at time scale 1 and 0: the clock follows the unscaled delta either way.
TEST_F(AudioClockTest, PositionAndPlayingStateFollowTheFramesAtAnyTimeScale) {
    for (float scale : {1.f, 0.f}) {
        for (const ClockCase& c : clockCases()) {
            SCOPED_TRACE(std::string(c.name) + " at time scale " + std::to_string(scale));
            Time::setTimeScale(scale);
            AudioSource* s = source(c.loop, c.pitch);
            SoundTrace trace;
            // The runtime is shared by the cases and its frame count keeps growing, so trace
            // frames are compared relative to this one.
            const uint64_t first = Time::frameCount();
            if (c.delay > 0)
                s->PlayDelayed(c.delay);
            else
                s->Play();
            // A delayed start already counts as playing at the call, though its position stays 0.
            EXPECT_TRUE(s->isPlaying());
            EXPECT_EQ(s->time(), 0.f);
            for (size_t f = 0; f < c.after.size(); ++f) {
                rt.frame(c.dt);
                SCOPED_TRACE("after frame " + std::to_string(f + 1));
                float want = c.after[f];
                // Waiting still counts as playing; only the stopped marker expects false.
                EXPECT_EQ(s->isPlaying(), want != kStopped);
                EXPECT_EQ(s->isWaiting(), want == kWaiting);
                // Both markers are negative and stand for position 0. The tolerance is for steps
                // such as 0.2 s that a float can't hold exactly.
                EXPECT_NEAR(s->time(), want < 0 ? 0.f : want, 1e-5f);
            }
            // Comparing the complete lists also catches a doubled line, or a stop line from a
            // looping source, whose stopFrame is 0.
            std::vector<std::pair<uint64_t, std::string>> want{{c.playFrame, "sound_play"}};
            if (c.stopFrame) want.push_back({c.stopFrame, "sound_stop"});
            std::vector<std::pair<uint64_t, std::string>> got;
            for (auto& l : trace.lines) got.push_back({l.frame - first, l.event});
            EXPECT_EQ(got, want);
            // Destroy takes effect at the end of a frame, so one more frame is run to clear the
            // source away before the next case. The trace has been compared by then.
            Destroy(&s->gameObject());
            rt.frame(c.dt);
        }
    }
}

// What each command does to a source that has played 0.5 s of a 1 s clip (frames of 0.125 s).
TEST_F(AudioClockTest, CommandsOnAPlayingSource) {
    // The four states to tell apart. Waiting is the time inside PlayDelayed's delay, and check()
    // turns a state into the three flags of the source.
    enum State { Playing, Waiting, Paused, Stopped };
    struct Step {
        State state;
        float time;
    };
    // A command, with what must hold right after it, before a frame has passed, and then after
    // each further frame.
    struct Command {
        const char* name;
        std::function<void(AudioSource&)> run;
        std::vector<std::string> lines;  // trace lines the command writes at once
        Step atOnce;
        std::vector<Step> after;  // after each following frame
    };
    const Step stopped{Stopped, 0}, waiting{Waiting, 0};
    // The rows start from position 0.5. After the pitch change to 2, a frame adds 0.25 s, giving
    // 0.75 and then 1.0, which is the end of the clip. PlayDelayed(0.25f) takes two frames of
    // 0.125 s, so the second one ends at position 0 and the third at 0.125.
    const std::vector<Command> commands{
        {"Play restarts at 0",
         [](AudioSource& s) { s.Play(); },
         {"sound_stop", "sound_play"},
         {Playing, 0},
         {{Playing, 0.125f}, {Playing, 0.25f}}},
        {"PlayDelayed cuts at once",
         [](AudioSource& s) { s.PlayDelayed(0.25f); },
         {"sound_stop"},
         waiting,
         {waiting, {Playing, 0}, {Playing, 0.125f}}},
        {"Pause keeps the position",
         [](AudioSource& s) { s.Pause(); },
         {},
         {Paused, 0.5f},
         {{Paused, 0.5f}, {Paused, 0.5f}}},
        {"Pause then UnPause goes on",
         [](AudioSource& s) { s.Pause(), s.UnPause(); },
         {},
         {Playing, 0.5f},
         {{Playing, 0.625f}, {Playing, 0.75f}}},
        {"Stop ends it", [](AudioSource& s) { s.Stop(); }, {"sound_stop"}, stopped, {stopped, stopped}},
        {"a new clip stops it",
         [](AudioSource& s) { s.setClip(makeClip("other", 1.0)); },
         {"sound_stop"},
         stopped,
         {stopped}},
        {"seek moves the position",
         [](AudioSource& s) { s.setTime(0.25f); },
         {},
         {Playing, 0.25f},
         {{Playing, 0.375f}}},
        {"disabling stops it",
         [](AudioSource& s) { s.setEnabled(false); },
         {"sound_stop"},
         stopped,
         {stopped}},
        {"deactivating stops it",
         [](AudioSource& s) { s.gameObject().setActive(false); },
         {"sound_stop"},
         stopped,
         {stopped}},
        {"pitch change applies from the next frame",
         [](AudioSource& s) { s.setPitch(2); },
         {},
         {Playing, 0.5f},
         {{Playing, 0.75f}, stopped}},
    };
    // Waiting sets both isPlaying and isWaiting, while a paused source reports neither, only
    // isPaused.
    auto check = [](const AudioSource& s, Step want) {
        EXPECT_EQ(s.isPlaying(), want.state == Playing || want.state == Waiting);
        EXPECT_EQ(s.isWaiting(), want.state == Waiting);
        EXPECT_EQ(s.isPaused(), want.state == Paused);
        EXPECT_NEAR(s.time(), want.time, 1e-5f);
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        AudioSource* s = source();
        s->Play();
        // Four steps of 0.125 s add up to exactly 0.5, as these values have no rounding error in
        // binary.
        for (int i = 0; i < 4; ++i) rt.frame(0.125f);
        ASSERT_FLOAT_EQ(s->time(), 0.5f);
        // Recording starts after the source has been playing, so the sound_play of the setup isn't
        // among the command's lines.
        SoundTrace trace;
        c.run(*s);
        // Has to be read before more frames run, since a clip that ends later adds a sound_stop of
        // its own.
        EXPECT_EQ(trace.events(), c.lines);
        check(*s, c.atOnce);
        for (size_t f = 0; f < c.after.size(); ++f) {
            rt.frame(0.125f);
            SCOPED_TRACE("after frame " + std::to_string(f + 1));
            check(*s, c.after[f]);
        }
        Destroy(&s->gameObject());
        rt.frame(0.125f);
    }
}

namespace {
// Starts its source from Update in a chosen frame.
struct StartInUpdate : Component {
    uint64_t frame = 0;
    float delay = 0;
    void Update() override {
        // Keeps the start to a single Update; without it the source would be restarted in every
        // frame.
        if (Time::frameCount() != frame) return;
        if (delay > 0)
            getComponent<AudioSource>()->PlayDelayed(delay);
        else
            getComponent<AudioSource>()->Play();
    }
};
}  // namespace

// The frame's delta passed before the call: a sound started in Update first advances next frame.
TEST_F(AudioClockTest, ASoundStartedDuringAFrameAdvancesFromTheNextFrame) {
    for (float delay : {0.f, 0.25f}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        AudioSource* s = source();
        auto* starter = s->gameObject().addComponent<StartInUpdate>();
        // Two frames ahead, so one ordinary frame passes first and the second one below makes the
        // start.
        starter->frame = Time::frameCount() + 2;
        starter->delay = delay;
        SoundTrace trace;
        rt.frame(0.125f);
        rt.frame(0.125f);  // the starting frame
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.f);
        int framesToEnd = 0;
        // The cap of 100 ends the loop, and fails the count below, if the sound never stops.
        while (s->isPlaying() && framesToEnd < 100) {
            rt.frame(0.125f);
            ++framesToEnd;
        }
        // A delay of 0.25 s adds 2 frames to the 8 of the clip, 10 in all. The division is exact,
        // so the cast loses nothing.
        EXPECT_EQ(framesToEnd, 8 + static_cast<int>(delay / 0.125f)) << "1 s, plus the delay, after the call";
        ASSERT_EQ(trace.lines.size(), 2u);
        // The play line is written when the delay is over, not at the call, so the distance to the
        // stop line is 8 frames with or without a delay.
        EXPECT_EQ(trace.lines[1].frame - trace.lines[0].frame, 8u);
        Destroy(&s->gameObject());
        rt.frame(0.125f);
    }
}

TEST_F(AudioClockTest, SourcesDoNotPlayOnCreationUnlessPlayOnAwake) {
    GameObject* o = CreateObject("speaker");
    // The object is inactive while the sources are set up, so the clip and the play-on-awake flag
    // are in place before it wakes.
    o->setActive(false);
    auto* quiet = o->addComponent<AudioSource>();
    quiet->setClip(clip);
    auto* eager = o->addComponent<AudioSource>();
    eager->setClip(clip);
    eager->setPlayOnAwake(true);
    SoundTrace trace;
    o->setActive(true);
    rt.frame(0.125f);
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_TRUE(eager->isPlaying());
    // The source starts on activation, ahead of the frame, and so gets that frame's full delta.
    EXPECT_FLOAT_EQ(eager->time(), 0.125f);
    EXPECT_EQ(trace.events(), (std::vector<std::string>{"sound_play"}));
}

TEST_F(AudioClockTest, PlayWithoutClipOrOnADisabledSourceIsRefused) {
    AudioSource* noClip = CreateObject("a")->addComponent<AudioSource>();
    AudioSource* disabled = source();
    disabled->setEnabled(false);
    SoundTrace trace;
    noClip->Play();
    disabled->Play();
    disabled->PlayDelayed(0.5f);
    // A frame is run so that a start that was merely put off would show up too.
    rt.frame(0.125f);
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(AudioClockTest, VolumeIsClampedAndPitchScalesTheDuration) {
    AudioSource* s = source();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Values outside 0 to 1 go to the nearer end, and NaN becomes 0.
    for (auto [in, want] :
         std::vector<std::pair<float, float>>{{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {nan, 0}}) {
        s->setVolume(in);
        EXPECT_EQ(s->volume(), want) << "volume " << in;
    }
    // Duration is the clip length divided by the pitch: 1 s at pitch 0.5 lasts 2 s. Negative pitch
    // and NaN are stored as 0, where the clip never ends and the duration is infinite.
    for (auto [in, pitch, duration] : std::vector<std::tuple<float, float, float>>{
             {0.5f, 0.5f, 2}, {1, 1, 1}, {2, 2, 0.5f}, {0, 0, inf}, {-1, 0, inf}, {nan, 0, inf}}) {
        s->setPitch(in);
        EXPECT_EQ(s->pitch(), pitch) << "pitch " << in;
        EXPECT_EQ(s->duration(), duration) << "pitch " << in;
    }
    // The pitch is 0 by now, and the clip's own length still doesn't change.
    EXPECT_FLOAT_EQ(s->clipLength(), 1.f);
}

TEST_F(AudioClockTest, VolumeUnderAnObjectSetsEverySourceBelowIt) {
    GameObject* music = CreateObject("Music");
    GameObject* child = CreateObject("Layer", music);
    // An inactive child must be found as well, so its volume is right when it's switched on later.
    child->setActive(false);
    GameObject* outside = CreateObject("Other");
    auto* a = music->addComponent<AudioSource>();
    auto* b = child->addComponent<AudioSource>();
    auto* c = outside->addComponent<AudioSource>();
    EXPECT_EQ(AudioSourcesUnder(*music), (std::vector<AudioSource*>{a, b}));
    EXPECT_EQ(SetVolumeUnder(*music, 0.25f), 2u);
    EXPECT_EQ(a->volume(), 0.25f);
    EXPECT_EQ(b->volume(), 0.25f);
    EXPECT_EQ(c->volume(), 1.f);
}

namespace {

// A small session: music looping under a pause, clicks at several pitches, a delayed voice line
// replayed before it starts, a source destroyed while it plays, and a stretch at time scale 0.
std::vector<std::string> sessionTrace() {
    // A runtime of its own for each call, so the second run takes nothing over from the first. The
    // trace is declared after it and stops listening before the runtime is torn down.
    Runtime rt;
    installAudio(rt);
    SoundTrace trace;
    ClipPtr music = makeClip("music loop", 1.5), click = makeClip("点击", 0.2),
            voice = makeClip("Voice 1", 0.7);
    auto add = [](const char* name, ClipPtr c) {
        auto* s = CreateObject(name)->addComponent<AudioSource>();
        s->setClip(std::move(c));
        return s;
    };
    AudioSource* m = add("music", music);
    // A handle, not a plain pointer: the click object is destroyed in frame 210, and the test of k
    // in the loop must then turn false.
    Handle<AudioSource> k = add("click", click);
    AudioSource* v = add("voice", voice);
    m->setLoop(true);
    m->setVolume(0.6f);
    m->Play();
    for (int f = 1; f <= 240; ++f) {
        // Fires at frames 25, 50 and so on to 200; at 225 the handle is empty. The pitch cycles
        // through 0.75, 1, 1.25 and 0.5. The slowest click lasts 0.4 s, just under the gap of 25
        // frames, so a click ends before the next one starts.
        if (f % 25 == 0 && k) {
            k->setPitch(0.5f + 0.25f * static_cast<float>((f / 25) % 4));
            k->Play();
        }
        if (f == 40) v->PlayDelayed(0.5f);
        // The first delay would have ended around frame 70. This call comes before that and
        // replaces it, so the voice starts once, around frame 68.
        if (f == 50) v->PlayDelayed(0.3f);
        if (f == 90) m->Pause();
        if (f == 120) m->UnPause();
        if (f == 150) Time::setTimeScale(0);
        if (f == 200) Time::setTimeScale(1);
        // The click started in frame 200 at pitch 0.5 would run for about 24 frames, so it's still
        // sounding when its object goes.
        if (f == 210) Destroy(&k->gameObject());
        rt.frame(1.f / 60.f);
    }
    return trace.raw;
}

}  // namespace

TEST(AudioTrace, TwoIdenticalRunsWriteIdenticalSoundTraces) {
    std::vector<std::string> first = sessionTrace();
    std::vector<std::string> second = sessionTrace();
    // Compares the raw lines in full, so a difference in any written field or in their order
    // fails.
    EXPECT_EQ(first, second);
    // The music once, eight clicks (none after the destroy), the voice line once (its first
    // PlayDelayed was replaced before it started).
    auto plays = std::count_if(first.begin(), first.end(), [](const std::string& l) {
        return l.find("\"sound_play\"") != std::string::npos;
    });
    EXPECT_EQ(plays, 10);
}
