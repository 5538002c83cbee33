/*
 * Adds one RenderSystem to the runtime and registers its prepareScene as a scene preparer; a
 * second call finds the subsystem and returns.
 */
#include "engine/render/install.h"

#include "engine/data/scene_loader.h"
#include "engine/render/render_system.h"

namespace engine {

void installRender(Runtime& rt) {
    if (rt.subsystem<RenderSystem>()) return;
    auto render = std::make_unique<RenderSystem>();
    // Taken before the move, which hands over ownership but leaves the object at this address.
    RenderSystem* rs = render.get();
    rt.addSubsystem(std::move(render));
    rt.scenes().addPreparer([rs](const std::string& name, const Json& doc, const std::string& file) {
        rs->prepareScene(name, doc, file);
    });
}

}  // namespace engine
