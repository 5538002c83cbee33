// Replaces one of the process-wide vehicle hooks for as long as it lives, then puts the one it
// replaced back: the game installs them once per process, and later tests drive real vehicles.
#pragma once
#include <utility>

#include "game/framework/seams/vehicle_hooks.h"

namespace fwtest {

template <class Fn, Fn (*Set)(Fn)>
class HookOverride {
  public:
    explicit HookOverride(Fn fn) : replaced_(Set(std::move(fn))) {}
    ~HookOverride() { Set(std::move(replaced_)); }
    HookOverride(const HookOverride&) = delete;
    HookOverride& operator=(const HookOverride&) = delete;

  private:
    Fn replaced_;
};

using SteerFactorOverride =
    HookOverride<game::VehicleHooks::SteerFactorFn, &game::VehicleHooks::setSteerFactor>;
using DriveFactorOverride =
    HookOverride<game::VehicleHooks::DriveFactorFn, &game::VehicleHooks::setDriveFactor>;

}  // namespace fwtest
