/*
 * Turns finger presses into steady travel of a tracked vehicle. A press picks the side by
 * comparing screen x, SetMoveState stores it in moveState, and FixedUpdate moves the transform by
 * that state on each physics step, while the body only gets the rocking pulse. Lifting the finger
 * starts a delayed return to Brake, which a new press cancels.
 */
#include "game/vehicles/base_lvdai_che.h"

#include "engine/data/registry.h"
#include "engine/ui/ui_event_system.h"
#include "game/vehicles/vehicle_common.h"

namespace game {

using M = BaseLvdaiChe::LvdaiMoveState;

void BaseLvdaiChe::Start() {
    if (auto* rb = gameObject().getComponent<engine::Rigidbody2D>(); rb && carCOM) {
        const engine::Vec3 p = carCOM->transform().localPosition();
        rb->setCenterOfMass({p.x, p.y});
    }
    if (fingerDown) fingerDown->onFingerDown.add(this, &BaseLvdaiChe::OnFingerDown);
    if (fingerUp) fingerUp->onFingerUp.add(this, &BaseLvdaiChe::OnFingerUp);
    m_subscribed = true;
}

void BaseLvdaiChe::OnDestroy() {
    if (!m_subscribed) return;
    if (fingerDown) fingerDown->onFingerDown.remove(this, &BaseLvdaiChe::OnFingerDown);
    if (fingerUp) fingerUp->onFingerUp.remove(this, &BaseLvdaiChe::OnFingerUp);
    m_subscribed = false;
}

void BaseLvdaiChe::SetMoveState(LvdaiMoveState state) {
    // Ignoring the current state keeps a repeated press on the same side from starting the pulse
    // again. Brake has no pulse.
    if (state == moveState) return;
    if (state == M::RightMove)
        PushTorqueRight();
    else if (state == M::LeftMove)
        PushTorqueLeft();
    moveState = state;
}

void BaseLvdaiChe::PushTorqueLeft() {
    // A pulse still running is stopped first, or its remaining steps would work against this one.
    StopRoutine("IE_TorquePulse");
    if (gameObject().activeInHierarchy()) StartRoutine("IE_TorquePulse", IE_TorquePulse(-kPulseTorque));
}

void BaseLvdaiChe::PushTorqueRight() {
    StopRoutine("IE_TorquePulse");
    if (gameObject().activeInHierarchy()) StartRoutine("IE_TorquePulse", IE_TorquePulse(kPulseTorque));
}

engine::Routine BaseLvdaiChe::IE_TorquePulse(float torque) {
    for (int i = 0; i < kPulseSteps; ++i) {
        if (carBodyRig) carBodyRig->AddTorque(torque);
        co_await engine::WaitForFixedUpdate{};
    }
}

void BaseLvdaiChe::OnFingerDown(const engine::FingerEvent& e) {
    if (engine::UI::isOverWidget(e.position)) return;
    // Without this, the brake left over from a lift less than 1.25 s ago would stop the vehicle
    // under a held finger.
    StopRoutine("IE_DelayedBrake");
    const float carX = VehicleCommon::ScreenX(transform().position());
    SetMoveState(carX <= e.position.x ? M::RightMove : M::LeftMove);
}

void BaseLvdaiChe::OnFingerUp(const engine::FingerEvent&) {
    if (moveState == M::Brake || !gameObject().activeInHierarchy()) return;
    StartRoutine("IE_DelayedBrake", IE_DelayedBrake());
}

engine::Routine BaseLvdaiChe::IE_DelayedBrake() {
    co_await engine::WaitForSeconds(kBrakeDelay);
    SetMoveState(M::Brake);
}

void BaseLvdaiChe::MoveStep() {
    if (moveState == M::Brake) return;
    const float dir = moveState == M::RightMove ? 1.0f : -1.0f;
    // At speed 5, one step to the right is 5 * 0.02 * 1 = 0.1 units along the tilted right axis.
    transform().setPosition(transform().position() + transform().right() * (speed * kStep * dir));
}

void BaseLvdaiChe::FixedUpdate() { MoveStep(); }

namespace {
template <class T>
void Fields(engine::TypeBuilder<T>& t) {
    t.field("fingerDown", &T::fingerDown)
        .field("fingerUp", &T::fingerUp)
        .field("carCOM", &T::carCOM)
        .field("speed", &T::speed)
        .field("carBodyRig", &T::carBodyRig);
    // speed is not required; left at its default of 0, MoveStep keeps the vehicle in place.
    t.required("fingerDown").required("fingerUp").required("carCOM").required("carBodyRig");
}
const engine::Registrar<BaseLvdaiChe> reg("BaseLvdaiChe", [](auto& t) { Fields(t); });
const engine::Registrar<WasherCarController> regWasher("WasherCarController",
                                                       [](auto& t) { t.template base<BaseLvdaiChe>(); });
}  // namespace

}  // namespace game
