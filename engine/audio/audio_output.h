// OpenAL output: one device and context, a pool of voices (OpenAL sources) set up for plain 2D
// playback (no listener, no distance attenuation) and one buffer per clip, deleted once the clip
// is gone and no voice plays it. It renders only; the audio system decides.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioOutput {
  public:
    static constexpr int kWantedVoices = 64;
    static constexpr int kMinVoices = 32;

    // The default device, or null with `error` set when none can be opened.
    static std::unique_ptr<AudioOutput> open(std::string* error);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    size_t voiceCount() const { return voices_.size(); }
    size_t voicesInUse() const;
    size_t voicesPlaying() const;  // voices the device is playing now (not paused, not ended)
    size_t bufferCount() const { return buffers_.size(); }

    int acquire();        // a free voice, or -1 when all are in use
    void release(int v);  // stops it and frees it
    // Plays `clip` on the voice from `offset` seconds.
    void start(int v, const ClipPtr& clip, float offset, bool loop);
    void seek(int v, float offset);
    void set(int v, float gain, float pitch, bool loop, bool hold);  // hold: paused
    float offset(int v) const;  // position in seconds, or -1 when the voice has stopped by itself

  private:
    struct Voice {
        unsigned source = 0;
        uint64_t clip = 0;  // serial of the clip whose buffer is attached, 0 for none
        bool inUse = false;
        bool held = false;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
        int users = 0;
    };
    AudioOutput() = default;
    Buffer* bufferFor(const ClipPtr& clip);
    void detach(Voice& v);
    void collectBuffers();
    void checkError(const char* where);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::vector<Voice> voices_;
    std::map<uint64_t, Buffer> buffers_;  // by clip serial
    bool errorLogged_ = false;
};

}  // namespace engine
