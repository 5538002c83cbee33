#include "game/framework/seams/vehicle_hooks.h"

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

void setSteerFactor(SteerFactorFn fn) { steer() = std::move(fn); }
void setDriveFactor(DriveFactorFn fn) { drive() = std::move(fn); }
float steerFactor() { return steer() ? steer()() : 0.0f; }
std::optional<float> driveFactor(const engine::GameObject& obj) {
    if (!drive()) return std::nullopt;
    return drive()(obj);
}

}  // namespace game::VehicleHooks
