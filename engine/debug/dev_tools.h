// Whether the developer tools (overlay panels, console, debug menus) exist at all: in debug
// builds, or when the application's debug flag is set. A child's build (release, flag off) has
// none: nothing is made, subscribed or drawn.
#pragma once

namespace engine::DevTools {

// The application's debug switch (the game's root sets it at start-up).
void setDebugFlag(bool on);
bool debugFlag();
// Built without NDEBUG.
bool debugBuild();
bool allowed();

}  // namespace engine::DevTools
