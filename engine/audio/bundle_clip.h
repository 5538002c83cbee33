// Clips from asset bundles (entries are sound files; the bundle itself is fetched by the platform layer).
#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class Bundle;

// Decodes the bundle entry for `asset` ("Audios/bgm" or "bgm"); the clip is named after the
// asset's last path part. Null when the entry is absent (the caller reports it), and null with a
// logged error when it cannot be read or decoded.
ClipPtr LoadClipFromBundle(const Bundle& bundle, std::string_view asset);

}  // namespace engine
