/*
 * Stores both hooks in function-local statics and gives 0 or nullopt while one is empty, so
 * readers need no check. Installing an empty function removes a hook.
 */
#include "game/framework/seams/vehicle_hooks.h"

#include <utility>

namespace game::VehicleHooks {

namespace {
SteerFactorFn& steer() {
    static SteerFactorFn fn;
    return fn;
}
DriveFactorFn& drive() {
    static DriveFactorFn fn;
    return fn;
}
}  // namespace

SteerFactorFn setSteerFactor(SteerFactorFn fn) { return std::exchange(steer(), std::move(fn)); }
DriveFactorFn setDriveFactor(DriveFactorFn fn) { return std::exchange(drive(), std::move(fn)); }
float steerFactor() { return steer() ? steer()() : 0.0f; }
std::optional<float> driveFactor(const engine::GameObject& obj) {
    if (!drive()) return std::nullopt;
    return drive()(obj);
}

}  // namespace game::VehicleHooks
