// The one list of engine modules, in install order. Add a module's line here when it lands.
#include "engine/runner/modules.h"

#include "engine/audio/install.h"
#include "engine/debug/install.h"
#include "engine/input/gestures/install.h"
#include "engine/input/install.h"
#include "engine/physics/install.h"
#include "engine/physics3d/physics3d_system.h"
#include "engine/render/install.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"

namespace engine {

std::vector<Installer> defaultInstallers() {
    return {
        installInput,
        installGestures,  // reads the finger table the input phase has just updated
        installTweens,    installPhysics,
        installPhysics3D,  // the minimal 3D world: idle without 3D bodies
        installAudio,      // no device: the session opens one in window mode
        installRender,
        installUi,     // its overlay draws after the scene
        installDebug,  // developer overlay: only with the developer tools allowed
    };
}

}  // namespace engine
