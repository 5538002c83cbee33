// Adds the gesture subsystem to a runtime. Install after the input module: its input phase reads
// the finger table the input system has just updated.
#pragma once

namespace engine {
class Runtime;
void installGestures(Runtime& rt);  // idempotent
}  // namespace engine
