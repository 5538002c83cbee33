// Libraries the engine binds when it first needs them instead of at process start (libcurl for
// downloads, libzip for bundles): a run that needs neither does not map or relocate them or the
// libraries they bring.
#pragma once
#include <initializer_list>
#include <utility>

namespace engine {

// Loads the first of `names` that opens (symbols bound now, never unloaded) and sets each slot
// to its symbol; false, with the reason logged, when no name opens or a symbol is missing.
bool bindSharedLibrary(const char* what, std::initializer_list<const char*> names,
                       std::initializer_list<std::pair<void**, const char*>> slots);

}  // namespace engine
