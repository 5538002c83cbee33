/*
 * Brings bundles into the platform's bundle store and passes single assets from them to callbacks.
 * The public load routines are thin wrappers that pick flags for one of two coroutines: IE_Fetch
 * obtains a bundle, and IE_LoadAssetImpl reads an asset, running IE_Fetch first when the store
 * lacks the bundle. Overlapping fetches meet in m_InFlight, which holds weak references, so a
 * request lives only as long as something else owns it.
 */
#include "game/framework/managers/mgr_bundle.h"

#include "engine/core/log.h"
#include "game/framework/managers/app.h"
#include "game/framework/seams/services.h"

namespace game {

namespace {
const engine::Registrar<MgrBundle> reg("MgrBundle");
}  // namespace

void MgrBundle::Awake() { m_BundlePath = "file://" + Services::bundles().folder(); }

bool MgrBundle::IsBundleLoaded(const std::string& bundle) const {
    return Services::bundles().isLoaded(bundle);
}

void MgrBundle::UnloadBundle(const std::string& bundle, bool) { Services::bundles().unload(bundle); }

void MgrBundle::UnloadAllBundles(bool) { Services::bundles().unloadAll(); }

// The strings are taken by value because the coroutine outlives the starting call and reads them
// after it resumes.
engine::Routine MgrBundle::IE_Fetch(std::string bundle, bool cached,
                                    std::shared_ptr<std::shared_ptr<engine::Bundle>> out) {
    engine::Bundles& store = Services::bundles();
    if (std::shared_ptr<engine::Bundle> held = store.get(bundle)) {
        if (out) *out = held;
        co_return;
    }
    std::shared_ptr<engine::BundleRequest> req;
    if (auto it = m_InFlight.find(bundle); it != m_InFlight.end()) req = it->second.lock();
    // An expired or finished request cannot be joined, so this load starts its own and replaces
    // the entry. A load that joins a running request takes it as it was started: its own `cached`
    // has no effect.
    const bool mine = !req || req->isDone();
    if (mine) {
        req = store.fetch(Services::downloads(), bundle, cached ? std::optional<uint32_t>(0) : std::nullopt);
        m_InFlight[bundle] = req;
    }
    if (!req->isDone()) co_await engine::WaitFor(req);
    // Filled before the early return below, so loads that joined the download get the bundle too.
    if (out) *out = req->bundle();
    if (!mine) co_return;  // the load that started the download reports it
    if (!req->error().empty()) engine::Log::error(req->error());
    // The entry may already belong to a newer request: once this one is done, another load of the
    // name can overwrite it before this routine resumes. Erasing without the comparison would hide
    // that newer download from later loads.
    if (auto it = m_InFlight.find(bundle); it != m_InFlight.end() && it->second.lock() == req)
        m_InFlight.erase(it);
}

engine::Routine MgrBundle::IE_LoadBundle(std::string bundle) {
    return IE_Fetch(std::move(bundle), false, nullptr);
}
engine::Routine MgrBundle::IE_LoadBundleCached(std::string bundle) {
    return IE_Fetch(std::move(bundle), true, nullptr);
}

engine::Routine MgrBundle::IE_LoadAssetImpl(std::string bundle, std::string asset, AssetKind kind,
                                            AssetCallback onLoaded, bool unloadAfter, bool async,
                                            bool cached) {
    // This shared pointer keeps the bundle readable through the frame wait below, even if the
    // store unloads the name meanwhile.
    std::shared_ptr<engine::Bundle> held = Services::bundles().get(bundle);
    if (!held) {
        // A shared cell rather than a local's address: the fetch runs as a separate routine on the
        // manager and may still write its result after this one is gone.
        auto out = std::make_shared<std::shared_ptr<engine::Bundle>>();
        MgrBundle& mgr = App::Bundle();
        engine::RoutineHandle fetch = mgr.StartRoutine(mgr.IE_Fetch(bundle, cached, out));
        // A fetch that finished inside StartRoutine is not running any more, and its result is
        // already in the cell.
        if (fetch.running()) co_await fetch;
        held = *out;
        if (!held) co_return;  // the download failed (logged)
    }
    if (async) co_await engine::NextFrame{};  // the asynchronous read completes a frame later
    Asset a = LoadBundleAsset(*held, asset, kind);
    // An asset of another kind ends here just like an absent one, with the warning and no
    // callback.
    if (!a.is(kind))
        engine::Log::warning("bundle '" + bundle + "' has no asset '" + asset + "'");
    else if (onLoaded)
        onLoaded(a);
    // Comes after the callback, and is reached for a missing asset too, but not after a failed
    // download.
    if (unloadAfter) App::Bundle().UnloadBundle(bundle, false);
}

engine::Routine MgrBundle::IE_LoadAsset(std::string bundle, std::string asset, AssetCallback onLoaded,
                                        bool unloadAfter) {
    // The two trailing flags are async, then cached: false, false reads in the same step and
    // downloads without the version cache.
    return IE_LoadAssetImpl(std::move(bundle), std::move(asset), AssetKind::Any, std::move(onLoaded),
                            unloadAfter, false, false);
}
engine::Routine MgrBundle::IE_LoadAssetAsync(std::string bundle, std::string asset, AssetCallback onLoaded,
                                             bool unloadAfter) {
    return IE_LoadAssetImpl(std::move(bundle), std::move(asset), AssetKind::Any, std::move(onLoaded),
                            unloadAfter, true, false);
}
engine::Routine MgrBundle::IE_LoadAssetCached(std::string bundle, std::string asset, AssetCallback onLoaded,
                                              bool unloadAfter) {
    return IE_LoadAssetImpl(std::move(bundle), std::move(asset), AssetKind::Any, std::move(onLoaded),
                            unloadAfter, false, true);
}
engine::Routine MgrBundle::IE_LoadAssetAsyncCached(std::string bundle, std::string asset,
                                                   AssetCallback onLoaded, bool unloadAfter) {
    return IE_LoadAssetImpl(std::move(bundle), std::move(asset), AssetKind::Any, std::move(onLoaded),
                            unloadAfter, true, true);
}
engine::Routine MgrBundle::IE_LoadTypedAsset(std::string bundle, std::string asset, AssetKind kind,
                                             AssetCallback onLoaded, bool unloadAfter) {
    return IE_LoadAssetImpl(std::move(bundle), std::move(asset), kind, std::move(onLoaded), unloadAfter,
                            false, false);
}
engine::Routine MgrBundle::IE_LoadTypedAssetAsync(std::string bundle, std::string asset, AssetKind kind,
                                                  AssetCallback onLoaded, bool unloadAfter) {
    return IE_LoadAssetImpl(std::move(bundle), std::move(asset), kind, std::move(onLoaded), unloadAfter, true,
                            false);
}
engine::Routine MgrBundle::IE_LoadTypedAssetCached(std::string bundle, std::string asset, AssetKind kind,
                                                   AssetCallback onLoaded, bool unloadAfter) {
    return IE_LoadAssetImpl(std::move(bundle), std::move(asset), kind, std::move(onLoaded), unloadAfter,
                            false, true);
}
engine::Routine MgrBundle::IE_LoadTypedAssetAsyncCached(std::string bundle, std::string asset, AssetKind kind,
                                                        AssetCallback onLoaded, bool unloadAfter) {
    return IE_LoadAssetImpl(std::move(bundle), std::move(asset), kind, std::move(onLoaded), unloadAfter, true,
                            true);
}

}  // namespace game
