// Tweens of an object's transform: position, rotation, scale. Space::World (default) or
// Space::Self (local, relative to the parent). Every one dies with `obj` and uses the default
// ease (out-quad) unless told otherwise; chain options on the returned handle.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tween_handle.h"

namespace engine {

// How an absolute rotation reads its target angles. Relative rotations always turn by the
// amount given, numerically (-720 is two full turns).
enum class RotateMode {
    Fast,       // shortest way per axis; an exact half turn goes the way of (target - start)
    Beyond360,  // straight from the current angle to the number given (1080 from 0: three turns)
};

namespace tween {

TweenHandle move(GameObject& obj, Vec3 to, float duration, Space space = Space::World);
// One axis only: the other coordinates stay free for other tweens or code.
TweenHandle moveX(GameObject& obj, float x, float duration, Space space = Space::World);
TweenHandle moveY(GameObject& obj, float y, float duration, Space space = Space::World);
// From the current position through `points` in straight segments, at an even speed.
// relative(): points are offsets from the start position.
TweenHandle path(GameObject& obj, std::vector<Vec3> points, float duration, Space space = Space::World);

// Euler angles in degrees. Start angles are read in (-180, 180].
TweenHandle rotate(GameObject& obj, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast,
                   Space space = Space::World);
TweenHandle rotateZ(GameObject& obj, float z, float duration, RotateMode mode = RotateMode::Fast,
                    Space space = Space::World);

// Local scale.
TweenHandle scale(GameObject& obj, Vec3 to, float duration);
TweenHandle scale(GameObject& obj, float uniform, float duration);
TweenHandle scaleX(GameObject& obj, float x, float duration);
TweenHandle scaleY(GameObject& obj, float y, float duration);

}  // namespace tween
}  // namespace engine
