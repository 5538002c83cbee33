// The engine modules a run installs into its runtime, in order (see modules.cpp).
#pragma once
#include <functional>
#include <vector>

namespace engine {

class Runtime;
using Installer = std::function<void(Runtime&)>;

// Input first (its phase runs before gestures and the interface toolkit), tweens before physics
// (fixed-step tweens move objects before the physics step), drawing last.
std::vector<Installer> defaultInstallers();

}  // namespace engine
