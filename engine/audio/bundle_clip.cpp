/*
 * Resolves an asset name to a .wav entry, reads its bytes and decodes them, giving up with null at
 * the first step that fails.
 */
#include "engine/audio/bundle_clip.h"

#include "engine/core/log.h"
#include "engine/platform/bundle.h"

namespace engine {

ClipPtr LoadClipFromBundle(const Bundle& bundle, std::string_view asset) {
    std::string entry = bundle.resolve(asset, ".wav");
    if (entry.empty()) return nullptr;
    std::string error;
    std::optional<Bytes> bytes = bundle.read(entry, &error);
    if (!bytes) {
        Log::error(error);
        return nullptr;
    }
    // A plain "bgm" has no slash, so the whole string becomes the name.
    size_t slash = asset.find_last_of('/');
    std::string name(slash == std::string_view::npos ? asset : asset.substr(slash + 1));
    ClipPtr clip = AudioClip::decode(name, bytes->data(), bytes->size(), &error);
    if (!clip) Log::error(error);
    return clip;
}

}  // namespace engine
