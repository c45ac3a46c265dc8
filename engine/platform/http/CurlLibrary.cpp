/*
 * Opens libcurl at run time and fills a table of its functions. OpenCurl runs Load on its first
 * call and gives the same outcome to later ones, so a failure is not tried again. Load goes from
 * opening to resolving to global initialisation and sets ok last.
 */
#include "engine/platform/http/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

// libcurl has kept its soname's major version since 7.16.
constexpr const char* CurlSoname = "libcurl.so.4";

struct LoadedCurl {
    CurlLibrary functions;
    std::string error;
    bool ok = false;
};

LoadedCurl Load() {
    LoadedCurl loaded;
    // RTLD_NOW settles the library's own symbols here, so a missing one fails the load instead of
    // a later call. The handle is not closed on success, as the table points into the library.
    void* library = dlopen(CurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        loaded.error =
            std::string("HttpClient: cannot load ") + CurlSoname + ": " + (reason ? reason : "unknown");
        return loaded;
    }
#define ENGINE_CURL_RESOLVE(name)                                                                            \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                      \
    if (loaded.functions.name == nullptr) {                                                                  \
        loaded.error = "HttpClient: libcurl has no " #name;                                                  \
        return loaded;                                                                                       \
    }
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_RESOLVE)
#undef ENGINE_CURL_RESOLVE
    if (loaded.functions.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.error = "HttpClient: libcurl failed to initialise";
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

} // namespace

const CurlLibrary* OpenCurl(std::string& error) {
    // A function-local static: made once, also when two threads ask at once.
    static const LoadedCurl loaded = Load();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace engine
