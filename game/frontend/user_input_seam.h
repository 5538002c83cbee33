// SEAM: the choice screen's taps come from the UserInput on its object (game/vehicles). Until that
// component exists this returns the tap recogniser on the object itself, which is the recogniser
// UserInput takes as its tapRecognizer. Replace the body with `UserInput::tapRecognizer` then.
#pragma once
#include "engine/core/game_object.h"
#include "engine/input/gestures/tap_recognizer.h"

namespace game {

engine::Handle<engine::TapRecognizer> FindTapSource(engine::GameObject& obj);

}  // namespace game
