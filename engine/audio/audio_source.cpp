/*
 * Runs a sound source as a small state machine whose clock is moved by game frames. Play() and
 * PlayDelayed() set the state and join the audio system's list, and the system then calls
 * advance() to use up the delay, move the position and wrap or end the clip. start() and end()
 * make the state changes and write the trace lines, and startCount_ tells the output side that a
 * voice must be started again.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
// Clock comparisons allow for the rounding of summed float frame deltas.
constexpr double kEpsilon = 1e-6;

float clampVolume(float v) { return v >= 0.f ? std::min(v, 1.f) : 0.f; }  // NaN gives 0
// Negative, infinite and NaN pitches become 0, which holds the position.
float clampPitch(float p) { return p >= 0.f && std::isfinite(p) ? p : 0.f; }
}  // namespace

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("loop", &AudioSource::loop_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("mute", &AudioSource::mute_);
    t.method("Play", &AudioSource::Play).method("Pause", &AudioSource::Pause);
    t.method("UnPause", &AudioSource::UnPause).method("Stop", &AudioSource::Stop);
}

static const Registrar<AudioSource> g_reg("AudioSource", [](auto& t) { AudioSource::describe(t); });

// Clamped again on reading, because describe() binds volume_ directly and a value written that way
// has not passed through setVolume().
float AudioSource::volume() const { return clampVolume(volume_); }
void AudioSource::setVolume(float v) { volume_ = clampVolume(v); }
float AudioSource::pitch() const { return clampPitch(pitch_); }
void AudioSource::setPitch(float p) { pitch_ = clampPitch(p); }

float AudioSource::duration() const {
    float p = pitch();
    // Pitch 0 never reaches the end, and this also avoids dividing by zero. A 3 s clip at pitch
    // 1.5 gives 2 s.
    if (p <= 0.f) return std::numeric_limits<float>::infinity();
    return clipLength() / p;
}

void AudioSource::setClip(ClipPtr c) {
    if (c == clip_) return;
    // Must come before the swap, so that the sound_stop line names the old clip.
    if (state_ != State::Stopped) Stop();
    clip_ = std::move(c);
}

bool AudioSource::canPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::warning(std::string("AudioSource on '") + name() + "' is disabled: " + what + " ignored");
        return false;
    }
    if (!clip_) {
        Log::warning(std::string("AudioSource on '") + name() + "' has no clip: " + what + " ignored");
        return false;
    }
    return true;
}

void AudioSource::track() {
    if (tracked_) return;
    // Without a system tracked_ stays false, so the next Play() tries again.
    if (AudioSystem* sys = AudioSystem::current()) {
        sys->track(*this);
        tracked_ = true;
    } else {
        static bool warned = false;
        if (!warned) Log::warning("no audio system installed: sound sources do not advance");
        warned = true;
    }
}

void AudioSource::end() {
    // A waiting source has written no sound_play yet, so ending it writes no sound_stop. A paused
    // one is still Playing and does.
    bool wasAudible = state_ == State::Playing;
    state_ = State::Stopped;
    paused_ = false;
    time_ = 0;
    delayLeft_ = 0;
    if (wasAudible && clip_) Trace::emit("sound_stop", {{"clip", clip_->name()}});
}

void AudioSource::start() {
    // A restart closes the running sound first, which keeps the play and stop lines in pairs.
    if (state_ == State::Playing) end();
    state_ = State::Playing;
    paused_ = false;
    time_ = 0;
    delayLeft_ = 0;
    ++startCount_;
    Trace::emit("sound_play",
                {{"clip", clip_->name()}, {"loop", loop_}, {"volume", volume()}, {"pitch", pitch()}});
}

void AudioSource::Play() {
    if (!canPlay("Play")) return;
    start();
    holdFrame_ = Time::frameCount();
    track();
}

void AudioSource::PlayDelayed(float delay) {
    // Written as a negation so that a NaN delay also plays at once.
    if (!(delay > 0.f)) {
        Play();
        return;
    }
    if (!canPlay("PlayDelayed")) return;
    end();
    state_ = State::Waiting;
    delayLeft_ = delay;
    holdFrame_ = Time::frameCount();
    track();
}

void AudioSource::Pause() {
    if (state_ != State::Stopped) paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    holdFrame_ = Time::frameCount();
}

void AudioSource::Stop() { end(); }

void AudioSource::setTime(float t) {
    double len = clipLength();
    double to = std::isfinite(t) ? std::clamp(static_cast<double>(t), 0.0, len) : 0.0;
    // A seek to the end lands just before it, so the next advance() ends or wraps the clip: length
    // 2 gives 1.999999.
    if (to >= len) to = std::max(0.0, len - kEpsilon);
    if (to == time_) return;
    time_ = to;
    // Makes the audio system restart the voice at the new position.
    if (state_ == State::Playing) ++startCount_;
}

void AudioSource::advance(float dt) {
    if (state_ == State::Stopped || paused_ || !clip_) return;
    if (Time::frameCount() == holdFrame_) return;
    double step = dt;
    if (state_ == State::Waiting) {
        delayLeft_ -= step;
        if (delayLeft_ > kEpsilon) return;
        // Taken before start() clears delayLeft_. With 0.010 s left and a 0.016 s frame, the clip
        // begins 0.006 s in.
        step = std::max(0.0, -delayLeft_);  // what is left of this frame after the delay
        start();
    }
    const double len = clip_->length();
    time_ += step * pitch();
    if (time_ + kEpsilon < len) return;
    if (loop_ && len > 0) {
        // Keeps the overshoot, so loops do not lose time: 2.1 s in a 2 s clip becomes 0.1. A frame
        // longer than the clip wraps as often as needed.
        time_ = std::fmod(time_, len);
        if (time_ + kEpsilon >= len) time_ = 0;
        return;
    }
    if (!loop_)
        end();
    else
        time_ = 0;  // an empty looping clip stays at 0
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { end(); }

}  // namespace engine
