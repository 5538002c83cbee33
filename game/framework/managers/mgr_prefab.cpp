/*
 * Turns template paths into scene objects, sprites or raw assets, and also handles object removal,
 * the number lock and the store review flow. Each template request first asks FromBundle for its
 * route: the built-in route loads through App::Resource() and answers before returning, the bundle
 * route starts an MgrBundle routine that answers later. Whatever a later callback needs is
 * captured by value, with scene objects held as handles that are checked again when the callback
 * runs. Delayed removal goes through App::Tool(), so it shares the lifetime of that manager's
 * routines.
 */
#include "game/framework/managers/mgr_prefab.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/bundles.h"
#include "engine/ui/ui_root.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_bundle.h"
#include "game/framework/managers/mgr_resource.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/framework/seams/interface_hooks.h"
#include "game/framework/seams/number_lock.h"
#include "game/framework/seams/services.h"

namespace game {

namespace {

const engine::Registrar<MgrPrefab> reg("MgrPrefab");

// The parent is set before the position, because setParent with true keeps the world placement and
// would otherwise undo the local one. Under an unrotated, unscaled parent at (10, 0, 0), position
// (1, 0, 0) ends at world (11, 0, 0); in the other order the copy would stay at world (1, 0, 0).
void place(engine::GameObject& copy, engine::GameObject* parent, engine::Vec3 position) {
    if (parent) {
        copy.transform().setParent(parent, true);
        copy.transform().setLocalPosition(position);
    } else {
        copy.transform().setPosition(position);
    }
}

// The sprite reference handed to the callback belongs to the detached object, which is freed when
// this function returns, so a callback that keeps the sprite must copy it. A template without a
// sprite renderer produces no call.
void spriteOf(const TemplateAsset& t, const MgrPrefab::SpriteCallback& call) {
    std::unique_ptr<engine::GameObject> detached = BuildDetached(t);
    if (!detached) return;
    if (auto* r = detached->getComponent<engine::SpriteRenderer>(); r && call) call(r->sprite);
}

}  // namespace

// The return value picks the route and `valid` tells whether the source was a known one. A number
// cast from outside the enum matches no case and leaves `valid` false, and the callers then stop
// without a call.
bool MgrPrefab::FromBundle(TemplateLoadSource source, bool& valid) const {
    valid = true;
    switch (source) {
        case TemplateLoadSource::Auto:
            return App::Instance().assetType == AssetType::Bundle;
        case TemplateLoadSource::Resources:
            return false;
        case TemplateLoadSource::Bundle:
            return true;
    }
    valid = false;
    return false;
}

void MgrPrefab::InstantiateTemplate(engine::GameObject* parent, const std::string& path,
                                    engine::Vec3 position, ObjectCallback call, TemplateLoadSource source) {
    bool valid = false;
    const bool bundle = FromBundle(source, valid);
    if (!valid) return;
    if (!bundle) {
        Asset t = App::Resource().Load(path, ResourceRoot::PrefabRoot, AssetKind::Template);
        if (!t.templ) {
            engine::Log::warning("InstantiateTemplate: no template \"" + path + "\"");
            return;
        }
        engine::GameObject* copy = InstantiateTemplateAsset(*t.templ);
        if (!copy) return;
        place(*copy, parent, position);
        if (call) call(copy);
        return;
    }
    // The fetch may outlast the parent, so a handle is captured instead of the pointer. An empty
    // handle alone cannot tell a destroyed parent from a request made without one; hadParent keeps
    // the two apart, so an orphaned copy never lands at the scene root.
    engine::Handle<engine::GameObject> parentHandle(parent);
    const bool hadParent = parent != nullptr;
    StartRoutine(MgrBundle::IE_LoadTypedAsset(
        engine::bundleNameForPath(path), path, AssetKind::Template,
        [parentHandle, hadParent, position, call](const Asset& a) {
            if (hadParent && !parentHandle) return;  // the parent went while the bundle was fetched
            engine::GameObject* copy = InstantiateTemplateAsset(*a.templ);
            if (!copy) return;
            place(*copy, parentHandle.get(), position);
            if (call) call(copy);
        },
        true));
}

void MgrPrefab::LoadSprite(const std::string& path, SpriteCallback call, TemplateLoadSource source) {
    bool valid = false;
    const bool bundle = FromBundle(source, valid);
    if (!valid) return;
    if (!bundle) {
        // A missing template ends here without a warning or a call, while InstantiateTemplate logs
        // the same case.
        if (Asset t = App::Resource().Load(path, ResourceRoot::PrefabRoot, AssetKind::Template); t.templ)
            spriteOf(*t.templ, call);
        return;
    }
    StartRoutine(MgrBundle::IE_LoadTypedAsset(
        engine::bundleNameForPath(path), path, AssetKind::Template,
        [call](const Asset& a) { spriteOf(*a.templ, call); }, true));
}

void MgrPrefab::LoadObject(const std::string& path, AssetCallback call, TemplateLoadSource source) {
    bool valid = false;
    const bool bundle = FromBundle(source, valid);
    if (!valid) return;
    if (!bundle) {
        Asset t = App::Resource().Load(path, ResourceRoot::PrefabRoot);
        if (call) call(t);
        return;
    }
    StartRoutine(MgrBundle::IE_LoadTypedAsset(
        engine::bundleNameForPath(path), path, AssetKind::Template,
        [call](const Asset& a) {
            if (call) call(a);
        },
        true));
}

void MgrPrefab::DestroyObject(engine::GameObject& obj, float delay) {
    if (delay == 0) {
        engine::Destroy(&obj);
        PurgeUnusedAssets();
        return;
    }
    // The object may be destroyed by other code during the delay; the handle then comes back empty
    // and neither the destruction nor the asset purge runs.
    engine::Handle<engine::GameObject> h(&obj);
    App::Tool().DelayCall(delay, [h] {
        if (engine::GameObject* o = h.get()) {
            engine::Destroy(o);
            PurgeUnusedAssets();
        }
    });
}

void MgrPrefab::DestroyObjectImmediate(engine::GameObject& obj, float delay) {
    // Both paths share this step: the immediate one runs it on the reference, the delayed one
    // copies it into the callback and runs it only if the handle still finds the object. When
    // immediate destruction is refused, the deferred kind takes over, so the object still goes.
    auto now = [](engine::GameObject& o) {
        if (!engine::DestroyImmediate(&o)) engine::Destroy(&o);  // refused inside its own callbacks
        PurgeUnusedAssets();
    };
    if (delay == 0) {
        now(obj);
        return;
    }
    engine::Handle<engine::GameObject> h(&obj);
    App::Tool().DelayCall(delay, [h, now] {
        if (engine::GameObject* o = h.get()) now(*o);
    });
}

engine::GameObject* MgrPrefab::ShowNumLock(std::function<void()> onPass) {
    return ShowNumLock(std::move(onPass), nullptr);
}

// The interface root and the template are both checked before anything is created, so a failed
// check leaves the scene unchanged. Callers must expect null.
engine::GameObject* MgrPrefab::ShowNumLock(std::function<void()> onPass, std::function<void()> onClose) {
    engine::GameObject* root = InterfaceHooks::findInterfaceRoot();
    if (!root) {
        engine::Log::error("ShowNumLock: the scene has no interface root; the lock is not shown");
        return nullptr;
    }
    // ResourceRoot::Root adds no folder, so the path tested here is the same one that
    // addChildFromTemplate receives below.
    if (!App::Resource().Load(kNumLockTemplate, ResourceRoot::Root, AssetKind::Template).templ) {
        engine::Log::error(std::string("ShowNumLock: no template \"") + kNumLockTemplate +
                           "\"; the lock is not shown");
        return nullptr;
    }
    // The toolkit's add-child: local position 0, no rotation, scale 1, the root's layer.
    engine::GameObject* copy = engine::UI::addChildFromTemplate(root, kNumLockTemplate);
    if (!copy) return nullptr;
    // The callbacks are moved into the lock, so they cannot be used here afterwards. Without a
    // NumberLock component the copy is still returned, but nothing holds the callbacks any more.
    if (NumberLock* lock = copy->getComponent<NumberLock>())
        lock->SetCallbacks(std::move(onPass), std::move(onClose));
    else
        engine::Log::error(std::string("ShowNumLock: \"") + kNumLockTemplate + "\" has no NumLockView");
    return copy;
}

void MgrPrefab::StartInAppReview() {
    const ExportType e = App::Instance().exportType;
    if (e == ExportType::GoogleFree || e == ExportType::GooglePaid) StartRoutine(IE_InAppReview());
}

void MgrPrefab::ShowInAppReview() {
    try {
        StartInAppReview();
        engine::Log::info("CreatReviewView");
    } catch (const std::exception& e) {
        engine::Log::info(e.what());
    }
}

engine::Routine MgrPrefab::IE_InAppReview() {
    engine::Log::info("start: in app review");
    // Declared outside the try block so that a throwing service leaves it null; the check after
    // the block then ends the routine. The launch step below follows the same pattern.
    std::shared_ptr<ReviewAnswer> request;
    try {
        request = Services::review().requestReviewFlow();
    } catch (const std::exception& e) {
        engine::Log::info(e.what());
    }
    if (!request) co_return;
    co_await engine::WaitFor(request);  // the answer comes back in a later frame
    if (!request->error.empty()) {
        engine::Log::info("requestFlowOperation open url ");
        co_return;
    }
    // The first answer carries the info that the launch call needs, so the two requests must run
    // in this order. The copy is cleared once the launch has been asked for, as no later step
    // reads it.
    std::string info = request->info;
    std::shared_ptr<ReviewAnswer> launch;
    try {
        launch = Services::review().launchReviewFlow(info);
    } catch (const std::exception& e) {
        engine::Log::info(e.what());
    }
    info.clear();
    if (!launch) co_return;
    co_await engine::WaitFor(launch);
    if (!launch->error.empty())
        engine::Log::info("launchFlowOperation open url ");
    else
        engine::Log::info(launch->success ? "review is successful !" : "Open URL over !");
}

}  // namespace game
