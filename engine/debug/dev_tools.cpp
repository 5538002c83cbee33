/*
 * Allows the developer tools in builds without NDEBUG, or once a process-wide flag, off at start,
 * is set.
 */
#include "engine/debug/dev_tools.h"

namespace engine::DevTools {

namespace {
bool g_flag = false;
}

void setDebugFlag(bool on) { g_flag = on; }
bool debugFlag() { return g_flag; }

bool debugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool allowed() { return debugBuild() || g_flag; }

}  // namespace engine::DevTools
