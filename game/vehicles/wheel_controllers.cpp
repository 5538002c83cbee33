/*
 * Drives the wheel joints from the shared steering factor once per frame. While steering is active
 * the driven wheels get full motor speed; afterwards the motors run down and are then released.
 * Keyboard torque on the body is added separately.
 */
#include "game/vehicles/wheel_controllers.h"

#include <cmath>

#include "engine/data/registry.h"
#include "engine/input/gestures/finger_table.h"
#include "engine/input/input.h"
#include "game/vehicles/user_input.h"

namespace game {

namespace {
void ApplyMotor(engine::WheelJoint2D* j, engine::JointMotor2D m) {
    if (!j) return;
    j->motor = m;
    j->useMotor = true;
}
void MotorOff(engine::WheelJoint2D* j) {
    if (j) j->useMotor = false;
}
}  // namespace

void WheelController::StepMotors(float factor, bool touching) {
    if (std::fabs(factor) > 0.1f && touching) {
        // The factor gives only the direction: 0.2 and 1 both drive at full speedF, and a positive
        // factor means negative motor speed.
        const float s = speedF * (factor > 0 ? -1.0f : 1.0f);
        if (TractionFront) {
            frontMotor = {s, torqueF};
            ApplyMotor(frontwheel.get(), frontMotor);
        }
        if (TractionBack) {
            backMotor = {s, torqueF};
            ApplyMotor(backwheel.get(), backMotor);
            ApplyMotor(backwheel2.get(), backMotor);
        }
        return;
    }
    // The back wheel's motor sets the pace for all three joints. Each frame takes off 2%, so 400
    // reaches 200 after 35 frames and the motors are then switched off. Without a back wheel they
    // go off at once.
    const float s = backwheel ? backwheel->motor.motorSpeed : 0;
    if (std::fabs(s) > kRunDownAbove) {
        backMotor.motorSpeed = s + (0 - s) * kRunDownRate;
        for (auto* j : {backwheel.get(), backwheel2.get(), frontwheel.get()}) ApplyMotor(j, backMotor);
    } else {
        for (auto* j : {backwheel.get(), backwheel2.get(), frontwheel.get()}) MotorOff(j);
    }
}

void WheelController::Update() {
    StepMotors(UserInput::horizontalFactor, engine::Fingers::anyTouching());
    if (auto* in = engine::InputSystem::current()) {
        const float axis = in->axisRaw("Horizontal");
        // Works without any touch, and turns the body rather than the wheels.
        if (axis != 0)
            if (auto* rb = gameObject().getComponent<engine::Rigidbody2D>())
                rb->AddTorque(-carRotationSpeed * axis);
    }
}

namespace {
const engine::Registrar<WheelController> regW("WheelController", [](auto& t) {
    t.field("frontwheel", &WheelController::frontwheel)
        .field("backwheel", &WheelController::backwheel)
        .field("backwheel2", &WheelController::backwheel2)
        .field("speedF", &WheelController::speedF)
        .field("torqueF", &WheelController::torqueF)
        .field("TractionFront", &WheelController::TractionFront)
        .field("TractionBack", &WheelController::TractionBack)
        .field("carRotationSpeed", &WheelController::carRotationSpeed);
});
const engine::Registrar<WheelControllerByTorque> regT("WheelControllerByTorque",
                                                      [](auto& t) { t.template base<WheelTorqueDrive>(); });
}  // namespace

}  // namespace game
