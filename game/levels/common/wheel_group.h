// Groups of turning wheels of the recycling machines; each value's name is also the tween id of
// that group's tweens, so a group is paused and played by its id.
#pragma once

namespace game {

enum class WheelGroup { ModelWheels = 0, CompressWheels = 1, TransforWheels = 2 };
const char* WheelGroupId(WheelGroup group);

}  // namespace game
