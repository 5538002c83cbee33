/*
 * Fetches an object's listener, adding one if needed, and registers the type by name.
 */
#include "engine/ui/ui_event_listener.h"

#include "engine/data/registry.h"

namespace engine {

UIEventListener& UIEventListener::Get(GameObject& obj) { return *obj.getOrAddComponent<UIEventListener>(); }

namespace {
const Registrar<UIEventListener> reg("UIEventListener");
}

}  // namespace engine
