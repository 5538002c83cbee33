// Adds the input system to a runtime (first of the default modules: its phase runs before the
// gesture and interface layers, which subscribe to its finger events).
#pragma once

namespace engine {
class Runtime;
void installInput(Runtime& rt);
}  // namespace engine
