/*
 * Adds the gesture subsystem unless the runtime already has one.
 */
#include "engine/input/gestures/install.h"

#include "engine/input/gestures/gesture_system.h"

namespace engine {

void installGestures(Runtime& rt) {
    if (!rt.subsystem<GestureSystem>()) rt.addSubsystem(std::make_unique<GestureSystem>());
}

}  // namespace engine
