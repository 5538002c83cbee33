// Base of components that draw developer panels: OnDevGui runs once per drawn frame inside the
// overlay's immediate-mode frame (use the DevGui calls there), only while the developer tools
// are allowed and the component is active and enabled.
#pragma once
#include "engine/core/game_object.h"

namespace engine {

class DevPanel : public Component {
  public:
    virtual void OnDevGui() = 0;
};

}  // namespace engine
