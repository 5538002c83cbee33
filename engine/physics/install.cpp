/*
 * Looks for a PhysicsSystem in the runtime and adds one if none is found.
 */
#include "engine/physics/install.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_system.h"

namespace engine {

void installPhysics(Runtime& rt) {
    if (!rt.subsystem<PhysicsSystem>()) rt.addSubsystem(std::make_unique<PhysicsSystem>());
}

}  // namespace engine
