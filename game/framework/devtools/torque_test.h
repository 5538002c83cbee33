// A developer test drive: the wheels of a test car get torque from the screen halves (right half
// forward, left half back, or always forward with autoMove); pressing against the rolling
// direction locks the wheels until the car is almost still.
#pragma once
#include <vector>

#include "engine/core/game_object.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class TorqueTest : public engine::Component {
public:
    std::vector<engine::Handle<engine::Rigidbody2D>> wheels;
    std::vector<float> wheelRadius;
    engine::Handle<engine::GameObject> carBody;
    bool UserControlled = true;
    float carMaxSpeed = 12;  // km/h
    float maxVelocity = 20;
    float velocity = 0;
    bool CarBrake = false;
    float Acceleration = 15;
    bool autoMove = false;
    int moveDirection = 0;
    float currentSpeed = 0;

    void Start() override;
    void FixedUpdate() override;

    int GetInputDirection(bool autoMove) const;
    void UpdateVelocity();
    void LockWheels();
    void UnlockWheels();
    float GetSpeedKmh();

private:
    engine::Rigidbody2D* body() const;
};

}  // namespace game
