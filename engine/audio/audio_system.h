// The audio subsystem: after LateUpdate it advances the clock of every active source by the
// frame's unscaled delta (times each source's pitch), then, when a device is open, makes the
// output follow: a voice per audible source, started, stopped, paused and sought to match the
// source, with the source's gain and pitch. Without a device (headless, or no device could be
// opened) the sources reach exactly the same states.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class AudioSource;
class AudioOutput;

class AudioSystem : public Subsystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    // The running runtime's audio system, or null.
    static AudioSystem* current();

    // Opens the default OpenAL device for output (window mode); false, logged, when none opens.
    bool openDevice();
    bool hasDevice() const { return output_ != nullptr; }
    size_t voiceCount() const;     // output voices available (0 without a device)
    size_t voicesInUse() const;    // voices bound to a source now
    size_t voicesPlaying() const;  // of those, the ones the device is playing (not paused)

    // Sources whose clock runs (playing, paused or waiting); sources join when they start.
    size_t activeSources() const { return entries_.size(); }
    void track(AudioSource& s);

    void lateUpdate() override;
    void onComponentDestroyed(Component& c) override;
    void onObjectDestroyed(GameObject& o) override;

  private:
    struct Entry {
        Handle<AudioSource> source;
        int voice = -1;
        uint64_t startCount = 0;
        uint64_t clip = 0;  // serial of the clip the voice was started with
    };
    void sync(Entry& e);
    void releaseVoice(Entry& e);

    std::vector<Entry> entries_;
    std::unique_ptr<AudioOutput> output_;
    bool warnedNoVoice_ = false;
};

}  // namespace engine
