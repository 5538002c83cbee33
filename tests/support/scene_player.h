// Harness options for playing one scene with its automated player: the player starts in the scene
// the test loads, plays it and stops at the scene's load request instead of following it.
#pragma once
#include "support/harness.h"

namespace testsupport {

HarnessOptions scenePlayerOptions(double watchdogSeconds = 60);

}  // namespace testsupport
