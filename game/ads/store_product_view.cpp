/*
 * Keeps one live bridge object and turns the platform's reports into the caller's two actions.
 * Instance and Awake both fill the same shared handle, so a bridge placed in a scene and one made
 * on demand are found the same way. The success action runs at once, while the other three reports
 * share a path that waits for the end of the frame. Each action is cleared before it runs, so
 * callers set it again for every request.
 */
#include "game/ads/store_product_view.h"

#include "engine/core/runtime.h"
#include "engine/data/registry.h"

namespace game {
namespace {
const engine::Registrar<StoreProductView> reg("StoreProductView", [](auto& t) {
    // The platform calls these by name, so the strings must stay as they are even if the methods
    // are renamed.
    t.method("OnOpenAppStoreSuccess", &StoreProductView::OnOpenAppStoreSuccess)
        .method("OnOpenAppStoreFinished", &StoreProductView::OnOpenAppStoreFinished)
        .method("OnOpenAppStoreSuccessURL", &StoreProductView::OnOpenAppStoreSuccessURL)
        .method("OnOpenAppStoreFailed", &StoreProductView::OnOpenAppStoreFailed);
});
const engine::Registrar<NativeExample> regNative("NativeExample", [](auto&) {});

engine::Handle<StoreProductView>& instance() {
    static engine::Handle<StoreProductView> h;
    return h;
}
}  // namespace

StoreProductView& StoreProductView::Instance() {
    // A bridge already due for destruction counts as none, and a new one replaces it.
    if (StoreProductView* v = instance().get(); v && !v->isPendingDestroy()) return *v;
    engine::GameObject* obj = engine::Runtime::current().createObject(kObjectName);
    StoreProductView* view = obj->addComponent<StoreProductView>();
    instance() = engine::Handle<StoreProductView>(view);
    return *view;
}

void StoreProductView::Awake() {
    StoreProductView* current = instance().get();
    // The first live bridge wins; a later one does not take over the handle.
    if (!current || current->isPendingDestroy()) instance() = engine::Handle<StoreProductView>(this);
}

void StoreProductView::OnDestroy() {
    // A bridge that is not the registered one must leave the handle alone, or its end would
    // unregister the live one.
    if (instance().get() == this) instance().reset();
}

void StoreProductView::OpenAppStoreWithId(const std::string&) {}

void StoreProductView::OnOpenAppStoreSuccess(const std::string&) {
    if (!AppStoreSuccess) return;
    // Moved out and cleared first, so the action may set a new AppStoreSuccess without having it
    // wiped afterwards.
    auto action = std::move(AppStoreSuccess);
    AppStoreSuccess = nullptr;
    action();
}

void StoreProductView::OnOpenAppStoreFinished(const std::string&) { StartFinished(); }
void StoreProductView::OnOpenAppStoreSuccessURL(const std::string&) { StartFinished(); }
void StoreProductView::OnOpenAppStoreFailed(const std::string&) { StartFinished(); }

void StoreProductView::StartFinished() {
    if (AppStoreFinished) StartRoutine(IE_AppStoreFinished());
}

engine::Routine StoreProductView::IE_AppStoreFinished() {
    co_await engine::WaitForEndOfFrame{};
    // Tested again after the wait: two reports in one frame start two routines, and the first to
    // resume takes the action.
    if (!AppStoreFinished) co_return;
    auto action = std::move(AppStoreFinished);
    AppStoreFinished = nullptr;
    action();
}

void NativeExample::OpenAppStoreWithId(const std::string&) {}

}  // namespace game
