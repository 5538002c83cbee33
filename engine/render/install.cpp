#include "engine/render/install.h"

#include "engine/render/render_system.h"

namespace engine {

void installRender(Runtime& rt) {
    if (!rt.subsystem<RenderSystem>()) rt.addSubsystem(std::make_unique<RenderSystem>());
}

}  // namespace engine
