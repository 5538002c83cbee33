/*
 * Ties the drive's Active check to developer mode, asked afresh on each call, and registers
 * WheelTorqueDrive as the base.
 */
#include "game/framework/devtools/torque_test.h"

#include "engine/data/registry.h"
#include "game/framework/devtools/dev_mode.h"

namespace game {

bool TorqueTest::Active() const { return DevMode::active(); }

namespace {
const engine::Registrar<TorqueTest> reg("TorqueTest", [](auto& t) { t.template base<WheelTorqueDrive>(); });
}  // namespace

}  // namespace game
