// Shared pieces of the audio tests: clips made in memory, WAV files written with libsndfile, and
// a recorder of the sound lines of the trace.
#pragma once
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace audiotest {

// A quiet sine of `seconds` at `rate` (stereo channels carry different phases).
inline std::vector<int16_t> sine(double seconds, int channels = 1, int rate = 44100) {
    size_t frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<int16_t> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = static_cast<int16_t>(4000 * std::sin(0.05 * static_cast<double>(i) + c));
    return s;
}

inline engine::ClipPtr makeClip(const std::string& name, double seconds, int channels = 1, int rate = 44100) {
    return engine::AudioClip::fromSamples(name, sine(seconds, channels, rate), channels, rate);
}

// Writes 16-bit PCM WAV with libsndfile; false when it cannot.
inline bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
    bool ok = sf_writef_short(f, samples.data(), frames) == frames;
    return sf_close(f) == 0 && ok;
}

// Collects the "sound_play" / "sound_stop" lines of the trace, with the frame they came in.
struct SoundTrace {
    struct Line {
        uint64_t frame;
        std::string event;
        std::string clip;
    };
    std::vector<Line> lines;
    std::vector<std::string> raw;  // every sound line as written, for whole-run comparisons
    int id;
    SoundTrace() {
        id = engine::Trace::addListener([this](const engine::Trace::Json& j) {
            std::string e = j.value("event", "");
            if (e != "sound_play" && e != "sound_stop") return;
            lines.push_back({engine::Time::frameCount(), e, j.value("clip", "")});
            raw.push_back(j.dump());
        });
    }
    ~SoundTrace() { engine::Trace::removeListener(id); }
    SoundTrace(const SoundTrace&) = delete;
    SoundTrace& operator=(const SoundTrace&) = delete;
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (auto& l : lines) out.push_back(l.event);
        return out;
    }
};

}  // namespace audiotest
