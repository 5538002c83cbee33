// Sources under an object, for turning a whole group down or up (ducking the music to 0.25).
#pragma once
#include <vector>

#include "engine/audio/audio_source.h"

namespace engine {

// Every source on `root` and its descendants, inactive ones included, in tree order.
std::vector<AudioSource*> AudioSourcesUnder(GameObject& root);
// Sets the volume of every source under `root` (clamped to [0, 1]); returns how many were set.
size_t SetVolumeUnder(GameObject& root, float volume);

}  // namespace engine
