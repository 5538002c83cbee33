/*
 * Looks up the recogniser on the given object itself and wraps it in a handle.
 */
#include "game/frontend/user_input_seam.h"

namespace game {

engine::Handle<engine::TapRecognizer> FindTapSource(engine::GameObject& obj) {
    return engine::Handle<engine::TapRecognizer>(obj.getComponent<engine::TapRecognizer>());
}

}  // namespace game
