// The gesture-input root: the component on the gesture object (made from a template by the game,
// kept across scene loads). Switching it off (disable the component or deactivate its object)
// silences every recogniser at once; recognisers forget held fingers, so switching it back on
// reacts only to new presses. With no gesture-input root at all, recognisers run on their own.
#pragma once
#include "engine/core/game_object.h"

namespace engine {

class GestureInput : public Component {
  public:
    GestureInput();
    ~GestureInput() override;

    bool keepAcrossScenes = true;  // the object (a root object) survives scene loads

    // The first gesture-input root in the runtime (active or not), or null.
    static GestureInput* find();
    // False when a root exists and none is active and enabled.
    static bool gesturesOn();
    // Forget the cached answer (the gesture system calls it at the start of each input phase).
    static void invalidate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
