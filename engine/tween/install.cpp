/*
 * Looks for an existing TweenSystem first, so a repeated call keeps running tweens.
 */
#include "engine/tween/install.h"

#include <memory>

#include "engine/tween/tween_system.h"

namespace engine {

void installTweens(Runtime& rt) {
    if (!rt.subsystem<TweenSystem>()) rt.addSubsystem(std::make_unique<TweenSystem>());
}

}  // namespace engine
