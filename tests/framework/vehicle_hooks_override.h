// Replaces one of the process-wide vehicle hooks for as long as it lives, then puts the one it
// replaced back: the game installs them once per process, and later tests drive real vehicles.
#pragma once
#include <utility>

#include "game/framework/seams/vehicle_hooks.h"

namespace fwtest {

class SteerFactorOverride {
  public:
    explicit SteerFactorOverride(game::VehicleHooks::SteerFactorFn fn)
        : replaced_(game::VehicleHooks::setSteerFactor(std::move(fn))) {}
    ~SteerFactorOverride() { game::VehicleHooks::setSteerFactor(std::move(replaced_)); }
    SteerFactorOverride(const SteerFactorOverride&) = delete;
    SteerFactorOverride& operator=(const SteerFactorOverride&) = delete;

  private:
    game::VehicleHooks::SteerFactorFn replaced_;
};

class DriveFactorOverride {
  public:
    explicit DriveFactorOverride(game::VehicleHooks::DriveFactorFn fn)
        : replaced_(game::VehicleHooks::setDriveFactor(std::move(fn))) {}
    ~DriveFactorOverride() { game::VehicleHooks::setDriveFactor(std::move(replaced_)); }
    DriveFactorOverride(const DriveFactorOverride&) = delete;
    DriveFactorOverride& operator=(const DriveFactorOverride&) = delete;

  private:
    game::VehicleHooks::DriveFactorFn replaced_;
};

}  // namespace fwtest
