#include "game/framework/seams/analytics.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "game/framework/seams/services.h"

namespace game {

namespace {
const engine::Registrar<SceneAnalytics> reg("SceneAnalytics");
AnalyticsLogger::Backend& backend() {
    static AnalyticsLogger::Backend b;
    return b;
}
}  // namespace

void AnalyticsLogger::SetBackend(Backend b) { backend() = std::move(b); }

void AnalyticsLogger::LogEvent(const std::string& name) {
    try {
        if (backend())
            backend()(name);
        else
            Services::analytics().LogEvent(name);
    } catch (const std::exception& e) {
        engine::Log::info(kErrorPrefix + std::string(e.what()));
    } catch (...) {
        engine::Log::info(std::string(kErrorPrefix) + "unknown error");
    }
}

void SceneAnalytics::Start() {
    m_Started = true;
    AnalyticsLogger::LogEvent("Enter_" + engine::ActiveSceneName());
}

void SceneAnalytics::OnEnable() {
    // While a scene is being built its objects are enabled before it becomes the active scene:
    // the first report waits for Start.
    if (m_Started) AnalyticsLogger::LogEvent("Enter_" + engine::ActiveSceneName());
}

void SceneAnalytics::OnDestroy() {
    if (m_Started) AnalyticsLogger::LogEvent("Exit_" + engine::ActiveSceneName());
}

}  // namespace game
