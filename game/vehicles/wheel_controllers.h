// Wheel drives that can sit on a vehicle instead of a body controller: joint motors from the scene's
// steering factor (WheelController), and screen-half wheel torque with a speed cap and a wheel lock
// on reversal (WheelControllerByTorque).
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/joints2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/framework/scenery/wheel_torque_drive.h"

namespace game {

class WheelController : public engine::Component {
  public:
    static constexpr float kRunDownAbove = 200;  // deg/s
    static constexpr float kRunDownRate = 0.02f;

    engine::Handle<engine::WheelJoint2D> frontwheel, backwheel, backwheel2;
    engine::JointMotor2D frontMotor{0, 0}, backMotor{0, 0};
    float speedF = 0;
    float torqueF = 0;
    bool TractionFront = true;
    bool TractionBack = true;
    float carRotationSpeed = 0;

    // One frame of the motors for a steering factor and whether a finger touches.
    void StepMotors(float factor, bool touching);
    void Update() override;
};

class WheelControllerByTorque : public WheelTorqueDrive {
  protected:
    bool Active() const override { return true; }
};

}  // namespace game
