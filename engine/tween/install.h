// Adds the TweenSystem to a runtime. The runner calls this before installing physics, so that
// fixed-step tweens move their objects before the physics step of the same fixed step.
#pragma once

namespace engine {

class Runtime;

// Idempotent: a second call changes nothing. Reach the system with rt.subsystem<TweenSystem>().
void installTweens(Runtime& rt);

}  // namespace engine
