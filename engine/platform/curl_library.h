// The libcurl calls the download backend makes, bound when the first download starts
// (engine/platform/shared_library.h): libcurl and the two dozen libraries it brings (TLS, LDAP,
// SSH, compression) were a quarter to a third of the start-up to the title.
#pragma once
#include <curl/curl.h>

namespace engine {

// Each call the backend makes, named once: a member `name` for curl_name.
// clang-format off
#define DD_CURL_CALLS(X) \
    X(global_init) \
    X(multi_init) \
    X(multi_cleanup) \
    X(multi_add_handle) \
    X(multi_remove_handle) \
    X(multi_perform) \
    X(multi_info_read) \
    X(easy_init) \
    X(easy_cleanup) \
    X(easy_setopt) \
    X(easy_getinfo) \
    X(easy_strerror)
// clang-format on

struct CurlLibrary {
#define DD_CURL_MEMBER(name) decltype(&::curl_##name) name;
    DD_CURL_CALLS(DD_CURL_MEMBER)
#undef DD_CURL_MEMBER
};

// libcurl, loaded and initialised by the first call (once, from any thread); null when it cannot
// be loaded (the reason is logged once).
const CurlLibrary* curlLibrary();

}  // namespace engine
