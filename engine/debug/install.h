// Adds the developer overlay (debug drawing and panels) to a runtime. Install after the interface
// toolkit. It makes nothing until the developer tools are allowed and a frame is drawn.
#pragma once

namespace engine {
class Runtime;
void installDebug(Runtime& rt);  // idempotent
}  // namespace engine
