/*
 * Turns a group into its tween id; the return after the switch covers values outside the three
 * enumerators.
 */
#include "game/levels/common/wheel_group.h"

namespace game {

const char* WheelGroupId(WheelGroup group) {
    switch (group) {
        case WheelGroup::ModelWheels:
            return "ModelWheels";
        case WheelGroup::CompressWheels:
            return "CompressWheels";
        case WheelGroup::TransforWheels:
            return "TransforWheels";
    }
    return "";
}

}  // namespace game
