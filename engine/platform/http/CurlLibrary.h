#pragma once

// libcurl's own type checks turn curl_easy_setopt and the like into macros, which a call through the
// table below cannot go through.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <string>

namespace engine {

// The libcurl functions the client calls, taken from the library when the first request starts rather
// than linked: linked, libcurl and what it depends on (TLS, Kerberos, LDAP, SSH) are mapped and relocated
// in every run, about 8 MiB resident, while a run that never goes online sends nothing.
#define ENGINE_CURL_FUNCTIONS(X)                                                                             \
    X(curl_global_init)                                                                                      \
    X(curl_easy_init)                                                                                        \
    X(curl_easy_cleanup)                                                                                     \
    X(curl_easy_setopt)                                                                                      \
    X(curl_easy_getinfo)                                                                                     \
    X(curl_easy_strerror)                                                                                    \
    X(curl_multi_init)                                                                                       \
    X(curl_multi_cleanup)                                                                                    \
    X(curl_multi_setopt)                                                                                     \
    X(curl_multi_add_handle)                                                                                 \
    X(curl_multi_remove_handle)                                                                              \
    X(curl_multi_perform)                                                                                    \
    X(curl_multi_poll)                                                                                       \
    X(curl_multi_wakeup)                                                                                     \
    X(curl_multi_info_read)                                                                                  \
    X(curl_multi_strerror)

struct CurlLibrary {
#define ENGINE_CURL_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_POINTER)
#undef ENGINE_CURL_POINTER
};

// libcurl of the major version the client was built against, opened and initialised once for the run
// and kept open; null when it, one of its functions or its initialisation is missing, with the reason
// in `error`.
const CurlLibrary* OpenCurl(std::string& error);

} // namespace engine
