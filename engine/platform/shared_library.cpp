/*
 * Opens a shared library at run time and fills the caller's function pointers from it, stopping at
 * the first symbol that is missing.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

bool bindSharedLibrary(const char* what, std::initializer_list<const char*> names,
                       std::initializer_list<std::pair<void**, const char*>> slots) {
    void* lib = nullptr;
    for (const char* name : names)
        if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    if (!lib) {
        const char* why = dlerror();
        Log::error(std::string("cannot load ") + what + ": " + (why ? why : "not found"));
        return false;
    }
    // Slots set before a missing symbol keep their values, so callers must go by the result and
    // not by a non-null slot.
    for (auto [slot, symbol] : slots) {
        *slot = dlsym(lib, symbol);
        if (!*slot) {
            Log::error(std::string(what) + " has no " + symbol);
            return false;
        }
    }
    return true;
}

}  // namespace engine
