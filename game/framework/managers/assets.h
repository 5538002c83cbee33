// Assets as the framework hands them out, whether from the built-in resources or from a bundle:
// a sound clip, an object template (its JSON document) or the raw bytes of anything else.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/platform/bundle.h"

namespace game {

// What an asset lookup looks for ("typed" loads); Any takes whatever is found under the name.
enum class AssetKind { Any, Clip, Template, Bytes };

struct TemplateAsset {
    std::string path;  // resource path or bundle asset name
    std::string file;  // where it came from, for error messages
    engine::Json doc;
};

struct Asset {
    std::string name;
    engine::ClipPtr clip;
    std::shared_ptr<const TemplateAsset> templ;
    std::shared_ptr<const engine::Bytes> bytes;

    explicit operator bool() const { return clip || templ || bytes; }
    bool is(AssetKind kind) const;
};

using AssetCallback = std::function<void(const Asset&)>;

// The asset `name` of a bundle (entry resolved as the bundle resolves asset names). Sound files
// give a clip, ".json" files holding objects give a template, anything else its bytes. An empty
// asset when the entry is absent or not of `kind`.
Asset LoadBundleAsset(const engine::Bundle& bundle, const std::string& name, AssetKind kind);

// A new object from a template (its creation steps run before this returns); null with a logged
// error when the template does not build.
engine::GameObject* InstantiateTemplateAsset(const TemplateAsset& t, engine::GameObject* parent = nullptr);

// Builds the template's objects without bringing them into the scene (no creation step runs),
// so its components can be read; null when it does not build.
std::unique_ptr<engine::GameObject> BuildDetached(const TemplateAsset& t);

// Releases the cached assets nothing references any more: templates are read again on next use;
// clips in use stay cached, and of the idle ones only the most recently used few (a bounded
// amount) are kept.
void PurgeUnusedAssets();

}  // namespace game
