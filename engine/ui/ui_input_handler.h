// What the interface event system calls on the components of the object a touch pressed: any
// component may also derive from UIInputHandler. OnPress(false) always follows OnPress(true):
// on release, on a cancelled touch, and when the object is disabled, deactivated or destroyed.
#pragma once
#include "engine/core/math.h"

namespace engine {

class UIInputHandler {
  public:
    virtual ~UIInputHandler() = default;
    virtual void OnPress(bool pressed) {}
    // Released over the same object without having moved past the drag threshold.
    virtual void OnClick() {}
    // The pressed touch moved (screen pixels since the last drag), once past the drag threshold.
    virtual void OnDrag(Vec2 delta) {}
};

}  // namespace engine
