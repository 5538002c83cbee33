// Adds the interface toolkit to a runtime: the event system (input phase) and the interface
// overlay (drawn after the scene). Install after the render module.
#pragma once

namespace engine {
class Runtime;
void installUi(Runtime& rt);  // idempotent
}  // namespace engine
