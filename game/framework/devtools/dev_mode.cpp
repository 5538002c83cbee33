/*
 * Reads the application root's Debug flag, and answers false without a root.
 */
#include "game/framework/devtools/dev_mode.h"

#include "game/framework/managers/app.h"

namespace game::DevMode {

bool active() { return App::Exists() && App::Instance().Debug; }

}  // namespace game::DevMode
