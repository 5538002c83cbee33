/*
 * Builds harness options that add the autoplay pilot as an extra installer, so it joins the
 * session after the engine's default modules.
 */
#include "support/scene_player.h"

#include "engine/autoplay/pilot.h"

namespace testsupport {

HarnessOptions scenePlayerOptions(double watchdogSeconds) {
    engine::autoplay::PilotGoal goal;
    goal.leaveFirstScene = true;
    goal.exitWhenDone = false;
    goal.printProgress = false;
    HarnessOptions options;
    options.extraInstallers = {engine::autoplay::pilotInstaller(std::move(goal))};
    options.watchdogSeconds = watchdogSeconds;
    return options;
}

}  // namespace testsupport
