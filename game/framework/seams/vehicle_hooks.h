// What the framework reads from the vehicles without depending on them: the scene's hold-to-steer
// factor and a tracked vehicle's drive factor. The vehicles module installs both when it starts;
// until then the steer factor is 0 and no object has a drive factor.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/game_object.h"

namespace game::VehicleHooks {

// The class-wide hold-to-steer factor in [-1, 1].
using SteerFactorFn = std::function<float()>;
// The drive factor (`horizontal`) of the tracked-vehicle controller on an object, if it has one.
using DriveFactorFn = std::function<std::optional<float>(const engine::GameObject&)>;

// Each returns the hook it replaces, so whoever overrides one can put it back.
SteerFactorFn setSteerFactor(SteerFactorFn fn);
DriveFactorFn setDriveFactor(DriveFactorFn fn);
float steerFactor();
std::optional<float> driveFactor(const engine::GameObject& obj);

}  // namespace game::VehicleHooks
