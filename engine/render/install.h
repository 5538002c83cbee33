// Adds the drawing subsystem to a runtime. Nothing is opened: the runner calls
// RenderSystem::openWindow or openHeadless.
#pragma once

namespace engine {

class Runtime;
void installRender(Runtime& rt);

}  // namespace engine
