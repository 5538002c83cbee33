// Whether the game's developer tools run: only when the application root's `_Debug` is set (the
// shipped template has it off) or the game was started with --dev. Off, they make, subscribe,
// count and draw nothing, so a scene that carries them shows a child nothing.
#pragma once

namespace game::DevMode {

bool active();

}  // namespace game::DevMode
