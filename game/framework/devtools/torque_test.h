// A developer test drive: the shared wheel torque drive on a test car, running only while the
// developer tools are on.
#pragma once
#include "game/framework/scenery/wheel_torque_drive.h"

namespace game {

class TorqueTest : public WheelTorqueDrive {
  protected:
    bool Active() const override;
};

}  // namespace game
