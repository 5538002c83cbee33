// Analytics events by name, no parameters: "Enter_" / "Exit_" + scene name from SceneAnalytics,
// "EndExp" + a level's analytics name from the level bases. The events go to the platform's
// analytics sink (the trace, the log and a JSON-lines file); no network service exists here.
#pragma once
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace game {

class AnalyticsLogger {
  public:
    static constexpr const char* kErrorPrefix = "Analytics service error: ";
    using Backend = std::function<void(const std::string&)>;

    // Sends the event; an error of the service is logged after kErrorPrefix and goes no further.
    static void LogEvent(const std::string& name);
    // Replaces where events go (tests); an empty backend restores the platform sink.
    static void SetBackend(Backend backend);
};

// Reports entering its scene when enabled and leaving it when destroyed. The first "Enter_" is
// sent when the component starts, after its scene has become the active one.
class SceneAnalytics : public engine::Component {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool m_Started = false;
};

}  // namespace game
