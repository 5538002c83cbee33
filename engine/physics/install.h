// Adds the 2D physics subsystem to a runtime. Install the tweens first, so that fixed-step tweens
// move their objects before the physics step of the same fixed step.
#pragma once

namespace engine {

class Runtime;

// Idempotent: a second call changes nothing. Reach the system with rt.subsystem<PhysicsSystem>().
void installPhysics(Runtime& rt);

}  // namespace engine
