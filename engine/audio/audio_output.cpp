/*
 * Plays clips through a fixed pool of OpenAL sources, addressed by index. A caller takes a voice
 * with acquire(), attaches and plays a clip with start(), adjusts it with set() and seek(), polls
 * offset() for the end and gives it back with release(). Clip data is uploaded on first use into a
 * buffer keyed by the clip's serial, and a count of attached voices keeps that buffer until it can
 * be deleted.
 */
#include "engine/audio/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AudioOutput> {
        if (error) *error = why;
        return nullptr;
    };
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return fail("no sound device could be opened");
    // A zero-ended list of pairs asking for 64 mono and 16 stereo sources. These are hints, so the
    // loop below finds out how many sources there really are.
    const ALCint attrs[] = {ALC_MONO_SOURCES, kWantedVoices, ALC_STEREO_SOURCES, kWantedVoices / 4, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return fail("the sound device gave no context");
    }
    std::unique_ptr<AudioOutput> out(new AudioOutput());
    out->device_ = device;
    out->context_ = context;

    // Plain 2D playback: no listener position, no attenuation.
    alGetError();
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.f);
    for (int i = 0; i < kWantedVoices; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        // Running out of sources is not a failure: the pool keeps those made so far.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
        out->voices_.push_back(Voice{s});
    }
    alGetError();
    if (out->voices_.size() < static_cast<size_t>(kMinVoices))
        Log::warning("the sound device gives only " + std::to_string(out->voices_.size()) + " voices");
    return out;
}

AudioOutput::~AudioOutput() {
    // The order matters: OpenAL refuses to delete a buffer that is still attached to a source, and
    // both need the context, which goes before its device.
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [serial, b] : buffers_) alDeleteBuffers(1, &b.id);
    if (alcGetCurrentContext() == ctx(context_)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
    alcCloseDevice(dev(device_));
}

void AudioOutput::checkError(const char* where) {
    // Fetching the error also clears it, so this comes before the errorLogged_ test. An error left
    // standing could be taken by bufferFor() for a failed upload.
    ALenum e = alGetError();
    if (e == AL_NO_ERROR || errorLogged_) return;
    errorLogged_ = true;  // once: a broken device would otherwise log every frame
    const ALchar* text = alGetString(e);
    Log::error(std::string("sound output error in ") + where + ": " + (text ? text : std::to_string(e)));
}

size_t AudioOutput::voicesInUse() const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

size_t AudioOutput::voicesPlaying() const {
    size_t n = 0;
    for (const Voice& v : voices_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // inUse alone is not enough, as a voice stays in use after its sound has ended, until
        // release().
        if (v.inUse && state == AL_PLAYING) ++n;
    }
    return n;
}

// Returns the lowest free index. It stays valid as a handle because the pool does not change size
// after open().
int AudioOutput::acquire() {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].inUse) {
            voices_[i].inUse = true;
            voices_[i].held = false;
            return static_cast<int>(i);
        }
    return -1;
}

// Expects a stopped source, since OpenAL does not let the buffer of a playing or paused one be
// changed. The buffer itself stays in the map for reuse until collectBuffers() finds its clip
// gone.
void AudioOutput::detach(Voice& v) {
    if (!v.clip) return;
    alSourcei(v.source, AL_BUFFER, 0);
    auto it = buffers_.find(v.clip);
    if (it != buffers_.end()) --it->second.users;
    v.clip = 0;
}

void AudioOutput::release(int i) {
    if (i < 0 || static_cast<size_t>(i) >= voices_.size()) return;
    Voice& v = voices_[static_cast<size_t>(i)];
    alSourceStop(v.source);
    detach(v);
    v.inUse = false;
    v.held = false;
    // This voice may have been the last user of a clip that is already gone, so its buffer can go
    // now.
    collectBuffers();
    checkError("release");
}

void AudioOutput::collectBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Both conditions are needed: a voice can still be playing a clip that nobody owns any
        // more, and a living clip may be started again without a new upload.
        if (it->second.users <= 0 && it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns null for an empty clip or a failed upload. The pointer stays good while other buffers
// come and go, because map nodes do not move. A new buffer starts with no users; start() counts
// the voice once it is attached.
AudioOutput::Buffer* AudioOutput::bufferFor(const ClipPtr& clip) {
    auto it = buffers_.find(clip->serial());
    if (it != buffers_.end()) return &it->second;
    if (clip->frames() == 0) return nullptr;  // nothing to hear
    // Frees the buffers of dead clips before asking the device for more memory.
    collectBuffers();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const auto& samples = clip->samples();
    alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        alGetError();
        Log::error("sound output cannot take clip '" + clip->name() + "'");
        return nullptr;
    }
    return &(buffers_[clip->serial()] = Buffer{clip, id, 0});
}

// Gain and pitch carry over from the voice's earlier use until set() is called. As set() ignores a
// voice with no clip, it has to come after this on a newly acquired voice.
void AudioOutput::start(int i, const ClipPtr& clip, float offset, bool loop) {
    if (i < 0 || static_cast<size_t>(i) >= voices_.size() || !clip) return;
    Voice& v = voices_[static_cast<size_t>(i)];
    alSourceStop(v.source);
    // Restarting the same clip keeps its buffer attached and leaves the user count as it is.
    if (v.clip != clip->serial()) {
        detach(v);
        Buffer* b = bufferFor(clip);
        // The voice stays acquired with no clip, so offset() returns -1, as for a sound that has
        // ended.
        if (!b) return;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(b->id));
        ++b->users;
        v.clip = clip->serial();
    }
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Stays a millisecond short of the end, as OpenAL rejects an offset past it: 5 s into a 2 s
    // clip becomes 1.999 s, and a clip shorter than a millisecond starts at 0.
    alSourcef(v.source, AL_SEC_OFFSET, std::clamp(offset, 0.f, std::max(0.f, clip->length() - 1e-3f)));
    alSourcePlay(v.source);
    v.held = false;
    checkError("start");
}

void AudioOutput::seek(int i, float offset) {
    if (i < 0 || static_cast<size_t>(i) >= voices_.size()) return;
    Voice& v = voices_[static_cast<size_t>(i)];
    if (!v.clip) return;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A source that has ended only stores the offset, so it must be played again to be heard,
    // unless the voice is held. A playing or paused one moves at once and keeps its state.
    if (state == AL_STOPPED || state == AL_INITIAL) {
        alSourcef(v.source, AL_SEC_OFFSET, std::max(0.f, offset));
        if (!v.held) alSourcePlay(v.source);
    } else {
        alSourcef(v.source, AL_SEC_OFFSET, std::max(0.f, offset));
    }
    checkError("seek");
}

void AudioOutput::set(int i, float gain, float pitch, bool loop, bool hold) {
    if (i < 0 || static_cast<size_t>(i) >= voices_.size()) return;
    Voice& v = voices_[static_cast<size_t>(i)];
    if (!v.clip) return;
    alSourcef(v.source, AL_GAIN, std::clamp(gain, 0.f, 1.f));
    // OpenAL accepts only a pitch above 0, so 0 or less pauses the voice instead and leaves the
    // last pitch on the source.
    if (pitch > 0.f)
        alSourcef(v.source, AL_PITCH, pitch);
    else
        hold = true;  // pitch 0 holds the position
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Pausing and resuming happen only when hold changes. Resuming requires a paused source, so a
    // sound that has ended does not start over when its hold is lifted.
    if (hold != v.held) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (hold && state == AL_PLAYING) alSourcePause(v.source);
        if (!hold && state == AL_PAUSED) alSourcePlay(v.source);
        v.held = hold;
    }
    checkError("update");
}

float AudioOutput::offset(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= voices_.size()) return -1;
    const Voice& v = voices_[static_cast<size_t>(i)];
    if (!v.clip) return -1;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A paused voice does not count as ended and still reports its position.
    if (state == AL_STOPPED || state == AL_INITIAL) return -1;
    ALfloat off = 0;
    alGetSourcef(v.source, AL_SEC_OFFSET, &off);
    return off;
}

}  // namespace engine
