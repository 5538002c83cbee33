// Asset bundles by name: fetched from the streaming-assets folder through the download layer
// (plainly or through the version cache), held by name until unloaded, and single assets handed
// to callbacks. The held bundles live in the platform's bundle store (Services::bundles()); loads
// of one bundle that overlap share one download, so a bundle is never held twice.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/registry.h"
#include "engine/platform/bundles.h"
#include "game/framework/managers/assets.h"

namespace game {

class MgrBundle : public engine::Component {
  public:
    static constexpr std::string_view BundleExtension = engine::kBundleSuffix;

    void Awake() override;
    // "file://" + the streaming-assets folder + "/".
    const std::string& BundlePath() const { return m_BundlePath; }

    bool IsBundleLoaded(const std::string& bundle) const;
    // Unloads a held bundle (no-op otherwise). Assets handed out stay valid either way: they are
    // decoded into memory of their own.
    void UnloadBundle(const std::string& bundle, bool unloadAllLoadedObjects);
    void UnloadAllBundles(bool unloadAllLoadedObjects);

    // Makes sure the bundle is held (plain download / through the version cache, version 0).
    // A failed download writes its error to the error log; the bundle is then not held.
    engine::Routine IE_LoadBundle(std::string bundle);
    engine::Routine IE_LoadBundleCached(std::string bundle);

    // Asset routines: the caller starts them on its own component. onLoaded gets the asset (not
    // called when the bundle or the asset cannot be had); with unloadAfter the bundle is unloaded
    // afterwards. For a held bundle the synchronous forms call onLoaded inside the starting call.
    static engine::Routine IE_LoadAsset(std::string bundle, std::string asset, AssetCallback onLoaded,
                                        bool unloadAfter);
    static engine::Routine IE_LoadAssetAsync(std::string bundle, std::string asset, AssetCallback onLoaded,
                                             bool unloadAfter);
    static engine::Routine IE_LoadAssetCached(std::string bundle, std::string asset, AssetCallback onLoaded,
                                              bool unloadAfter);
    static engine::Routine IE_LoadAssetAsyncCached(std::string bundle, std::string asset,
                                                   AssetCallback onLoaded, bool unloadAfter);
    // Typed forms: only an asset of `kind` counts.
    static engine::Routine IE_LoadTypedAsset(std::string bundle, std::string asset, AssetKind kind,
                                             AssetCallback onLoaded, bool unloadAfter);
    static engine::Routine IE_LoadTypedAssetAsync(std::string bundle, std::string asset, AssetKind kind,
                                                  AssetCallback onLoaded, bool unloadAfter);
    static engine::Routine IE_LoadTypedAssetCached(std::string bundle, std::string asset, AssetKind kind,
                                                   AssetCallback onLoaded, bool unloadAfter);
    static engine::Routine IE_LoadTypedAssetAsyncCached(std::string bundle, std::string asset, AssetKind kind,
                                                        AssetCallback onLoaded, bool unloadAfter);

  private:
    static engine::Routine IE_LoadAssetImpl(std::string bundle, std::string asset, AssetKind kind,
                                            AssetCallback onLoaded, bool unloadAfter, bool async,
                                            bool cached);
    // Makes sure the bundle is held; `out`, when given, receives the bundle this load obtained
    // (null on failure), whatever other loads do with the store meanwhile.
    engine::Routine IE_Fetch(std::string bundle, bool cached,
                             std::shared_ptr<std::shared_ptr<engine::Bundle>> out);

    std::string m_BundlePath;
    // Downloads in flight by bundle name: a second load of the same bundle waits for the first.
    std::map<std::string, std::weak_ptr<engine::BundleRequest>> m_InFlight;
};

}  // namespace game
