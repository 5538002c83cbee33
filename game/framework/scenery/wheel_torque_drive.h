// Drives a car's wheels by torque from the screen half of the held pointer (or always forward with
// `autoMove`), with a speed cap in km/h and a wheel lock while the pointer presses against the
// roll, released once the car is almost still. The wheel drive a vehicle can carry and the
// developers' test car share it; a subclass says when it runs.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class WheelTorqueDrive : public engine::Component {
  public:
    static constexpr float kTorquePerVelocity = -2;  // per unit of wheel radius; negative rolls to +x

    // ---- editor fields ----
    std::vector<engine::Handle<engine::Rigidbody2D>> wheels;
    std::vector<float> wheelRadius;  // one per wheel, filled at start from the circle colliders
    engine::Handle<engine::GameObject> carBody;
    bool UserControlled = true;
    float carMaxSpeed = 12;  // km/h: no torque at or above it
    float maxVelocity = 20;
    bool inputEnabled = true;
    float Acceleration = 15;
    bool autoMove = false;

    float velocity = 0;      // drive value of the last fixed step
    bool CarBrake = false;   // the wheels are held locked
    int32_t motionSign = 0;  // +1, -1 or 0 by the body's horizontal velocity
    float speedKmh = 0;      // last speed readout

    float GetInputDirection(bool autoMoveOn) const;
    void UpdateVelocity();
    void LockWheels();
    void UnlockWheels();
    float GetSpeedKmh();

    void Start() override;
    void FixedUpdate() override;

  protected:
    // Whether the drive acts in this fixed step.
    virtual bool Active() const = 0;

  private:
    engine::Rigidbody2D* Body() const;
};

}  // namespace game
