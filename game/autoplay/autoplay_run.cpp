/*
 * Connects the command-line option to the engine's pilot. Parsing checks the level and stores it
 * in the run options; startIfRequested later reads it back and adds a pilot with the goal built by
 * mainRoadGoal, which in-process callers can also use directly.
 */
#include "game/autoplay/autoplay_run.h"

#include <algorithm>

#include "engine/autoplay/pilot.h"
#include "game/frontend/choose_scene_controller.h"

namespace game::autoplay {

namespace {
constexpr const char* kOption = "autoplay";
constexpr const char* kDefaultLevel = "cardump";
constexpr const char* kHome = "title";
}  // namespace

engine::OptionSpec autoplayOption() {
    engine::OptionSpec spec;
    spec.name = kOption;
    spec.value = engine::OptionSpec::Value::Optional;
    spec.valueName = "LEVEL";
    spec.help = "play by itself: start-up road, LEVEL (default cardump), its end scenes, back to title";
    spec.apply = [](const std::string& value, engine::RunOptions& options) -> std::string {
        // A bare --autoplay arrives with an empty value and becomes "cardump".
        const std::string level = value.empty() ? kDefaultLevel : value;
        const auto& keys = ChooseSceneController::kStations;
        // Checked against the choice screen's own keys, so an unknown level is refused during
        // parsing. The message lists the names by hand and has to follow any change to kStations.
        if (std::find(keys.begin(), keys.end(), level) == keys.end())
            return "--autoplay: '" + level +
                   "' is not a level (businesszone, village, cardump, buildingruins, snowfield)";
        // Stored under the option's own name, the key startIfRequested asks for; the empty string
        // returned next reports no error.
        options.extra[kOption] = level;
        return {};
    };
    return spec;
}

void startIfRequested(engine::Runtime& rt, const engine::RunOptions& options) {
    if (!options.has(kOption)) return;
    rt.addSubsystem(std::make_unique<engine::autoplay::Pilot>(mainRoadGoal(options.value(kOption), false)));
}

engine::autoplay::PilotGoal mainRoadGoal(const std::string& level, bool inProcess) {
    engine::autoplay::PilotGoal goal;
    goal.options["level"] = level;
    // The home scene counts only after the level.
    goal.afterScene = level;
    goal.scene = kHome;
    goal.exitWhenDone = goal.printProgress = !inProcess;
    return goal;
}

}  // namespace game::autoplay
