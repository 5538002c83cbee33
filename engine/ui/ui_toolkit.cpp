/*
 * Collects the sprite, texture and listener components of the current runtime and destroys them as
 * a set. Without a runtime the list is empty and the count is 0.
 */
#include "engine/ui/ui_toolkit.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_event_listener.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"

namespace engine::UI {

std::vector<Component*> toolkitComponents(bool includePersistent) {
    std::vector<Component*> out;
    if (!Runtime::exists()) return out;
    Runtime& rt = Runtime::current();
    // A generic lambda, because each search returns a list of a different component type.
    auto take = [&](auto list) {
        for (Component* c : list)
            if (includePersistent || !c->gameObject().persistent()) out.push_back(c);
    };
    take(rt.findObjectsOfType<UISprite>(true));
    take(rt.findObjectsOfType<UITexture>(true));
    take(rt.findObjectsOfType<UIEventListener>(true));
    return out;
}

int destroyToolkitComponents(bool includePersistent) {
    std::vector<Component*> all = toolkitComponents(includePersistent);
    // The list is complete before the first Destroy, so destruction cannot disturb the search.
    for (Component* c : all) Destroy(c);
    return static_cast<int>(all.size());
}

}  // namespace engine::UI
