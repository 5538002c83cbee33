/*
 * Adds the input system only when absent, so a second call changes nothing.
 */
#include "engine/input/install.h"

#include "engine/input/input.h"

namespace engine {

void installInput(Runtime& rt) {
    if (!rt.subsystem<InputSystem>()) rt.addSubsystem(std::make_unique<InputSystem>());
}

}  // namespace engine
