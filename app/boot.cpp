#include "app/boot.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/network_watch.h"
#include "game/autoplay/autoplay_run.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/build_overrides.h"
#include "game/framework/seams/services.h"

namespace game {

namespace {
constexpr const char* kFallbackScene = "splash";  // the first scene of the game
constexpr const char* kAnalyticsFile = "analytics.jsonl";
}  // namespace

void startGame(engine::Runtime& rt, const engine::RunOptions& options) {
    if (const char* country = std::getenv("DD_COUNTRY")) Services::system().setCountry(country);
    // Reachability from the device's network interfaces, before the first scene asks for it.
    rt.addSubsystem(std::make_unique<engine::NetworkWatch>([](bool up) {
        Services::system().setInternetReachable(up);
        engine::Log::info(std::string("internet reachable: ") + (up ? "yes" : "no"));
    }));
    if (const std::string& folder = Services::prefs().folder(); !folder.empty())
        Services::analytics().openFile(folder + kAnalyticsFile);
    else
        engine::Log::warning("analytics: no user data folder; events go only to the log and the trace");
    if (!App::Exists()) return;  // logged, and the run is asked to end
    std::string scene = options.scene;
    if (scene.empty() && rt.scenes().exists(kFallbackScene)) scene = kFallbackScene;
    if (scene.empty()) {
        engine::Run::requestExit(1, "no first scene yet: pass --scene KEY");
        return;
    }
    autoplay::startIfRequested(rt, options);
    // Read ahead: its art is made on a worker while the scene is built and its first frame runs.
    rt.scenes().prepare(scene);
    if (!rt.scenes().switchTo(scene)) engine::Run::requestExit(1, rt.scenes().lastError());
}

engine::GameHooks gameHooks() {
    engine::GameHooks hooks;
    hooks.start = startGame;
    hooks.options = BuildOverrides::options();
    hooks.options.push_back(autoplay::autoplayOption());
    hooks.title = "dinodrive";
    return hooks;
}

}  // namespace game
