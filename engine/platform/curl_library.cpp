#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/core/log.h"

namespace engine {

namespace {

// Binds every call or none; libcurl stays loaded for the rest of the process once it is.
bool bind(void* lib, CurlLibrary& api, std::string& missing) {
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (!fn && missing.empty()) missing = name;
    };
#define DD_CURL_BIND(name) get(api.name, "curl_" #name);
    DD_CURL_CALLS(DD_CURL_BIND)
#undef DD_CURL_BIND
    return missing.empty();
}

const CurlLibrary* load() {
    static CurlLibrary api{};
    void* lib = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl.so"})
        if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    if (!lib) {
        const char* why = dlerror();
        Log::error(std::string("downloads: cannot load libcurl: ") + (why ? why : "not found"));
        return nullptr;
    }
    std::string missing;
    if (!bind(lib, api, missing)) {
        Log::error("downloads: libcurl has no " + missing);
        return nullptr;
    }
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::error("downloads: cannot start libcurl");
        return nullptr;
    }
    return &api;
}

}  // namespace

const CurlLibrary* curlLibrary() {
    static const CurlLibrary* loaded = load();
    return loaded;
}

}  // namespace engine
