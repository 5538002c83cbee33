/*
 * Keeps a list of started sources, advances them once per frame and then makes the output voices
 * follow. lateUpdate() moves each clock first and calls sync() after it, so a voice is set from
 * this frame's state, and finally drops entries that are finished. Data flows from source to
 * output, apart from the offset read back to measure drift.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// The output is sought back to the game clock when it is this far off (a stalled device, a seek).
constexpr float kMaxDrift = 0.2f;
}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    // Sources may outlive the system, and a cleared flag lets them join another one.
    for (Entry& e : entries_)
        if (AudioSource* s = e.source.get()) s->tracked_ = false;
    entries_.clear();
    output_.reset();
}

AudioSystem* AudioSystem::current() {
    return Runtime::exists() ? Runtime::current().subsystem<AudioSystem>() : nullptr;
}

bool AudioSystem::openDevice() {
    if (output_) return true;
    std::string error;
    output_ = AudioOutput::open(&error);
    if (!output_) {
        Log::warning(error + "; sounds run silent");
        return false;
    }
    return true;
}

size_t AudioSystem::voiceCount() const { return output_ ? output_->voiceCount() : 0; }
size_t AudioSystem::voicesInUse() const { return output_ ? output_->voicesInUse() : 0; }
size_t AudioSystem::voicesPlaying() const { return output_ ? output_->voicesPlaying() : 0; }

void AudioSystem::track(AudioSource& s) {
    Handle<AudioSource> h(&s);
    for (const Entry& e : entries_)
        if (e.source == h) return;
    entries_.push_back(Entry{h});
}

void AudioSystem::lateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Sources started by a callback of this loop join the end of the list and are seen next frame.
    const size_t n = entries_.size();
    // Indexed because track() may grow the vector during advance(), which would invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        if (AudioSource* s = entries_[i].source.get()) s->advance(dt);
        sync(entries_[i]);
    }
    std::erase_if(entries_, [](const Entry& e) {
        AudioSource* s = e.source.get();
        // An entry stays until its voice is given back. Clearing tracked_ lets the next Play() add
        // the source again.
        bool done = e.voice < 0 && (!s || s->state_ == AudioSource::State::Stopped);
        if (done && s) s->tracked_ = false;
        return done;
    });
}

void AudioSystem::releaseVoice(Entry& e) {
    if (e.voice >= 0 && output_) output_->release(e.voice);
    e.voice = -1;
    e.clip = 0;
}

void AudioSystem::sync(Entry& e) {
    AudioSource* s = e.source.get();
    if (!output_) return;
    // A waiting source is not audible and holds no voice, while a paused one keeps its voice.
    if (!s || !s->audible() || !s->clip()) {
        releaseVoice(e);
        return;
    }
    if (e.voice < 0) {
        e.voice = output_->acquire();
        if (e.voice < 0) {
            // Logged once, but acquiring is tried again each frame. A source that gets its voice
            // late starts at its current time().
            if (!warnedNoVoice_)
                Log::warning("all sound voices are in use: '" + s->clip()->name() + "' is not heard");
            warnedNoVoice_ = true;
            return;
        }
        e.startCount = s->startCount() - 1;  // forces the start below
    }
    const ClipPtr& clip = s->clip();
    if (e.startCount != s->startCount() || e.clip != clip->serial()) {
        output_->start(e.voice, clip, s->time(), s->loop());
        e.startCount = s->startCount();
        e.clip = clip->serial();
    }
    output_->set(e.voice, s->mute() ? 0.f : s->volume(), s->pitch(), s->loop(), s->isPaused());
    if (s->isPaused() || s->pitch() <= 0.f) return;
    // Keep the output near the game clock (it renders what the clock says).
    float at = output_->offset(e.voice);
    float len = clip->length();
    // A negative offset is treated as the end of the clip. In a 10 s clip at 9.9 s the drift is
    // 0.1 and nothing happens, but at 5 s it is 5 and the voice is sought.
    float drift = at < 0 ? len - s->time() : std::fabs(at - s->time());
    // Measures the short way round the loop: 0.05 against 9.95 in a 10 s clip is 0.1 apart, not
    // 9.9.
    if (at >= 0 && s->loop()) drift = std::min(drift, len - drift);
    if (drift > kMaxDrift) output_->seek(e.voice, s->time());
}

void AudioSystem::onComponentDestroyed(Component& c) {
    // Only the voice goes here; the entry itself is erased by the next lateUpdate().
    for (Entry& e : entries_)
        if (e.source.get() == &c) releaseVoice(e);
}

void AudioSystem::onObjectDestroyed(GameObject& o) {
    for (Entry& e : entries_)
        if (AudioSource* s = e.source.get(); s && &s->gameObject() == &o) releaseVoice(e);
}

}  // namespace engine
