// Wheel drives that can sit on a vehicle instead of a body controller: joint motors from the scene's
// steering factor (WheelController), and screen-half wheel torque with a speed cap and a wheel lock
// on reversal (WheelControllerByTorque).
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/joints2d.h"
#include "engine/physics/rigidbody2d.h"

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

class WheelControllerByTorque : public engine::Component {
public:
    std::vector<engine::Handle<engine::Rigidbody2D>> wheels;
    std::vector<float> wheelRadius;
    engine::Handle<engine::GameObject> carBody;
    bool UserControlled = true;
    float carMaxSpeed = 12;  // km/h
    float maxVelocity = 20;
    float velocity = 0;
    bool CarBrake = false;
    bool inputEnabled = true;
    float Acceleration = 15;
    int32_t motionSign = 0;
    float speedKmh = 0;
    bool autoMove = false;

    float GetInputDirection(bool autoMoveOn) const;
    void UpdateVelocity();
    void LockWheels();
    void UnlockWheels();
    float GetSpeedKmh();

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody2D* Body() const;
};

}  // namespace game
