/*
 * Collects the sources below an object and sets their volume one by one through setVolume(), which
 * does the clamping.
 */
#include "engine/audio/source_group.h"

namespace engine {

std::vector<AudioSource*> AudioSourcesUnder(GameObject& root) {
    return root.getComponentsInChildren<AudioSource>(true);
}

size_t SetVolumeUnder(GameObject& root, float volume) {
    auto sources = AudioSourcesUnder(root);
    for (AudioSource* s : sources) s->setVolume(volume);
    return sources.size();
}

}  // namespace engine
