// Tween control by id and by target, and sequences. Ids are shared strings: Kill("Hint") stops
// every tween that carries "Hint", whoever made it.
#pragma once
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween {

// Each returns how many tweens it reached (0 without a tween system).
int kill(std::string_view id, bool complete = false);
int pause(std::string_view id);
int play(std::string_view id);         // resumes paused tweens
bool isTweening(std::string_view id);  // some live tween with this id is playing

// Every tween animating `target`, paused and waiting ones included (the guard against orphaned
// infinite tweens: kill before starting again).
int killAll(const GameObject& target, bool complete = false);
// Only the tweens writing one channel of `target`, e.g. its running scale tween.
int kill(const GameObject& target, Channel channel, bool complete = false);
bool isTweening(const GameObject& target);

// An empty sequence: append tweens, intervals and callbacks, then let it run.
SequenceHandle sequence();

}  // namespace engine::tween
