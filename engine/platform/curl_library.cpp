/*
 * Fills a static table of libcurl function pointers by symbol name and initialises the library
 * once; the outcome, table or null, is kept for later calls.
 */
#include "engine/platform/curl_library.h"

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

namespace engine {

const CurlLibrary* curlLibrary() {
    static const CurlLibrary* loaded = []() -> const CurlLibrary* {
        static CurlLibrary api{};
// For easy_init this pairs the address of api.easy_init with "curl_easy_init".
#define DD_CURL_SLOT(name) {reinterpret_cast<void**>(&api.name), "curl_" #name},
        if (!bindSharedLibrary("libcurl", {"libcurl.so.4", "libcurl.so"}, {DD_CURL_CALLS(DD_CURL_SLOT)}))
            return nullptr;
#undef DD_CURL_SLOT
        if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::error("downloads: cannot start libcurl");
            return nullptr;
        }
        return &api;
    }();
    return loaded;
}

}  // namespace engine
