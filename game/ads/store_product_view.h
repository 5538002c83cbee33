// The bridge to a store page shown inside the app. No platform of this build offers one: the
// request does nothing; the platform's four reports (called by name on the object
// "StoreProductView") run the caller's actions once. NativeExample is the same empty request.
#pragma once
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace game {

class StoreProductView : public engine::Component {
  public:
    static constexpr const char* kObjectName = "StoreProductView";
    using OnNativeEvent = std::function<void(const std::string&)>;

    std::function<void()> AppStoreSuccess;
    std::function<void()> AppStoreFinished;
    OnNativeEvent onOpenAppStore;  // declared for the platform; nothing sets or calls it

    // The single bridge, made on an object "StoreProductView" when there is none.
    static StoreProductView& Instance();

    void OpenAppStoreWithId(const std::string& storeId);
    void OnOpenAppStoreSuccess(const std::string& result);
    void OnOpenAppStoreFinished(const std::string& result);
    void OnOpenAppStoreSuccessURL(const std::string& result);
    void OnOpenAppStoreFailed(const std::string& result);

    void Awake() override;
    void OnDestroy() override;

  private:
    void StartFinished();
    engine::Routine IE_AppStoreFinished();
};

class NativeExample : public engine::Component {
  public:
    void OpenAppStoreWithId(const std::string& storeId);
};

}  // namespace game
