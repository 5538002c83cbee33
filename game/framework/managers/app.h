// The application root: one persistent object made on first use from the built-in template
// "App". It carries the build's configuration (editor fields), owns the managers as child objects
// and is the one way every other component reaches them.
#pragma once
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "game/framework/managers/build_types.h"

namespace game {

class MgrTool;
class MgrData;
class MgrResource;
class MgrBundle;
class MgrAudio;
class MgrPrefab;
class MgrLevel;

// Thrown by the accessors when the root cannot come up (the template "App" is missing or broken):
// the error is logged and the run is asked to end.
struct AppUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class App : public engine::Component {
  public:
    static constexpr const char* kTemplate = "App";
    static constexpr const char* kFirstRunKey = "FirstRun";

    // ---- editor fields ----
    engine::TemplateRef FingerGesture;
    ExportType exportType = ExportType::GoogleFree;
    AssetType assetType = AssetType::Resource;
    int32_t AppID = 0;
    std::string RateUrlApplePay, RateUrlGoogleFree, RateUrlAmazonFree, RateUrlHuaWeiFree, RateUrlGooglePaid,
        RateUrlAmazonPaid, RateUrlHuaWeiPaid;
    std::string StoreUrlGoogle, StoreUrlAmazon, StoreUrlHuaWei;
    bool Debug = true;

    // True when this is the first start of the app on the device (decided once per root).
    static bool FirstRun;

    // The registered root, made from the template "App" when there is none.
    static App& Instance();
    // Instance(), then whether it yielded a live root (false, logged, when it cannot come up).
    static bool Exists();
    static MgrTool& Tool();
    static MgrData& Data();
    static MgrResource& Resource();
    static MgrBundle& Bundle();
    static MgrAudio& Audio();
    static MgrPrefab& Prefab();
    static MgrLevel& Level();
    // The store region's two-letter country code, "" until something sets it.
    static std::string CountryCode();
    // Writes the value to the engine log (subject to the logging switch).
    template <class T>
    static void Log(const T& value) {
        std::ostringstream s;
        s << value;
        engine::Log::info(s.str());
    }

    void Awake() override;

  private:
    void SpawnGestureInput();
    void InitManagers();
    template <class T>
    T* GetOrAddManager();
    void SetFrameRate();
    void CheckFirstRun();
    void CheckHuaWeiUpdate();
    template <class T>
    static T& manager(engine::Handle<T>& slot);
};

// The game mode the level managers read: NormalMode places the vehicle at the level's start.
class MgrData : public engine::Component {
  public:
    using GameMode = game::GameMode;
    GameMode gameMode = GameMode::NormalMode;
};

}  // namespace game
