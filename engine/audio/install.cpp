/*
 * Looks for an existing AudioSystem before adding one, so repeated calls on a runtime share the
 * same system.
 */
#include "engine/audio/install.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_system.h"

namespace engine {

AudioSystem& installAudio(Runtime& rt) {
    AudioClips::registerAssetKind();
    if (AudioSystem* existing = rt.subsystem<AudioSystem>()) return *existing;
    return rt.addSubsystem(std::make_unique<AudioSystem>());
}

}  // namespace engine
