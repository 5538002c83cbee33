#include "game/frontend/num_lock_view.h"

namespace game {
namespace {
const engine::Registrar<NumLockView> reg("NumLockView");
}  // namespace
}  // namespace game
