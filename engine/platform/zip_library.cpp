/*
 * Fills a table of libzip function pointers on the first call; the function-local static keeps the
 * result, a null one included, so a failed load is not tried again.
 */
#include "engine/platform/zip_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

const ZipLibrary* zipLibrary() {
    static const ZipLibrary* loaded = []() -> const ZipLibrary* {
        static ZipLibrary api{};
#define DD_ZIP_SLOT(name) {reinterpret_cast<void**>(&api.name), "zip_" #name},
        return bindSharedLibrary("libzip", {"libzip.so.4", "libzip.so"}, {DD_ZIP_CALLS(DD_ZIP_SLOT)})
                   ? &api
                   : nullptr;
#undef DD_ZIP_SLOT
    }();
    return loaded;
}

}  // namespace engine
