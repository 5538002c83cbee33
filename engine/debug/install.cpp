/*
 * Gives a runtime one DebugOverlay, attached now if a RenderSystem exists, or later by
 * DebugOverlay::draw().
 */
#include "engine/debug/install.h"

#include "engine/debug/debug_overlay.h"
#include "engine/render/render_system.h"

namespace engine {

void installDebug(Runtime& rt) {
    if (rt.subsystem<DebugOverlay>()) return;
    DebugOverlay& d = rt.addSubsystem(std::make_unique<DebugOverlay>());
    if (RenderSystem* rs = rt.subsystem<RenderSystem>()) d.attach(*rs);
}

}  // namespace engine
