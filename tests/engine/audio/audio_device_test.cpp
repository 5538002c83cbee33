/*
 * Plays 40 sources through an opened output device, changes some of them mid-play and checks how
 * many voices are held and how many are sounding. A listener gathers log messages above plain
 * information from before the device opens, and the test ends by requiring that there were none.
 * The counts are read after a frame has run, so the changes have reached the voices.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_fixture.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using namespace engine;
using namespace audiotest;

// Plays through a real OpenAL device: the silent null device, so no sound hardware is needed.
TEST(AudioDevice, RendersManySourcesWithoutErrors) {
    // The final 0 keeps a value already set in the environment. This must come before
    // openDevice(), when the library picks its driver.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Runtime rt;
    AudioSystem& audio = installAudio(rt);
    std::vector<std::string> problems;
    auto token = Log::messageEvent().add([&](const std::string& text, const std::string&, LogLevel level) {
        if (level != LogLevel::Info) problems.push_back(text);
    });
    if (!audio.openDevice()) {
        // The listener refers to a local vector, so it's removed before this early return.
        Log::messageEvent().remove(token);
        GTEST_SKIP() << "no OpenAL device could be opened";
    }
    ASSERT_GE(audio.voiceCount(), static_cast<size_t>(AudioOutput::kMinVoices));

    ClipPtr mono = makeClip("mono", 0.5), stereo = makeClip("立体声", 0.5, 2, 22050);
    std::vector<AudioSource*> sources;
    // Pitch runs from 0.5 to 2.45, so the 0.5 s clips last at least about 0.2 s.
    for (int i = 0; i < 40; ++i) {
        auto* s = CreateObject("speaker " + std::to_string(i))->addComponent<AudioSource>();
        s->setClip(i % 2 ? stereo : mono);
        s->setLoop(i % 3 == 0);
        s->setPitch(0.5f + 0.05f * static_cast<float>(i));
        s->setVolume(static_cast<float>(i) / 40.f);
        s->setMute(i == 7);
        s->Play();
        sources.push_back(s);
    }
    rt.frame(1.f / 60.f);
    EXPECT_EQ(audio.voicesInUse(), 40u) << "at least 32 sources at once";
    EXPECT_EQ(audio.voicesPlaying(), 40u);

    // Changes while playing: pause, seek, pitch 0, a new clip, a destroyed object, a delayed start.
    sources[1]->Pause();
    sources[2]->setTime(0.25f);
    sources[3]->setPitch(0);
    sources[4]->setClip(mono);
    sources[4]->Play();
    Destroy(&sources[5]->gameObject());
    sources[6]->PlayDelayed(0.1f);
    // Together with the frame above this makes 11 frames, about 0.18 s, so no clip has ended yet.
    // The 0.1 s delay of source 6 is over, and it sounds again.
    for (int f = 0; f < 10; ++f) rt.frame(1.f / 60.f);
    EXPECT_EQ(audio.voicesInUse(), 39u) << "the destroyed source's voice is free";
    EXPECT_EQ(audio.voicesPlaying(), 37u) << "the paused one and the one at pitch 0 are held";
    sources[1]->UnPause();
    sources[3]->setPitch(1);
    rt.frame(1.f / 60.f);
    EXPECT_EQ(audio.voicesPlaying(), 39u);

    // Once every non-looping clip has ended only the looping ones hold a voice.
    for (int f = 0; f < 120; ++f) rt.frame(1.f / 60.f);
    size_t looping = 0;
    // Index 5 is left out because its object was destroyed and the pointer is dead.
    for (size_t i = 0; i < sources.size(); ++i)
        if (i != 5 && sources[i]->isPlaying()) ++looping;
    EXPECT_EQ(audio.voicesInUse(), looping);
    for (size_t i = 0; i < sources.size(); ++i)
        if (i != 5) sources[i]->Stop();
    rt.frame(1.f / 60.f);
    EXPECT_EQ(audio.voicesInUse(), 0u);
    EXPECT_EQ(audio.activeSources(), 0u);
    Log::messageEvent().remove(token);
    // The message is built only on failure, so front() isn't reached with an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}
