// The toolkit's sprite, texture and listener components as a set: enumerate them (persistent
// objects included when asked) and destroy them, for the clean-up before a scene switch.
#pragma once
#include <vector>

#include "engine/core/game_object.h"

namespace engine::UI {

// Every UISprite, UITexture and UIEventListener alive, active or not; components on objects that
// survive scene loads only when includePersistent.
std::vector<Component*> toolkitComponents(bool includePersistent = true);
// Destroys those components (at the end of the frame); returns how many.
int destroyToolkitComponents(bool includePersistent = true);

}  // namespace engine::UI
