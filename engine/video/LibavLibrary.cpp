/*
 * Opens four FFmpeg libraries with dlopen and fills a table of function pointers with dlsym,
 * through which callers reach FFmpeg. The work happens inside the first OpenLibav call. Its
 * outcome, either the table or an error text, stays for the rest of the process.
 */
#include "engine/video/LibavLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

// The major version comes from the headers compiled against, since struct layouts can differ
// between majors: major N of avutil gives libavutil.so.N.
#define ENGINE_LIBAV_SONAME(name, major) "lib" #name ".so." AV_STRINGIFY(major)

struct LoadedLibav {
    LibavLibrary functions;
    std::string error;
    bool ok = false;
};

// Opens one library by its versioned name; null with the loader's reason in `error`.
void* OpenLibrary(const char* soname, std::string& error) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = std::string("[Mp4Encoder] cannot load ") + soname + ": " + (reason ? reason : "unknown");
    }
    return handle;
}

LoadedLibav Load() {
    LoadedLibav loaded;
    void* avutil = OpenLibrary(ENGINE_LIBAV_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR), loaded.error);
    // Each library is tried only if the one before it opened, so the error keeps the first failure
    // and a non-null swscale proves that all four are open.
    void* avcodec =
        avutil ? OpenLibrary(ENGINE_LIBAV_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR), loaded.error) : nullptr;
    void* avformat = avcodec
                         ? OpenLibrary(ENGINE_LIBAV_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR), loaded.error)
                         : nullptr;
    void* swscale = avformat
                        ? OpenLibrary(ENGINE_LIBAV_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR), loaded.error)
                        : nullptr;
    if (swscale == nullptr) {
        return loaded;
    }
#define ENGINE_LIBAV_RESOLVE(library, name)                                                                  \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                      \
    if (loaded.functions.name == nullptr) {                                                                  \
        loaded.error = "[Mp4Encoder] lib" #library " has no " #name;                                         \
        return loaded;                                                                                       \
    }
    ENGINE_LIBAV_FUNCTIONS(ENGINE_LIBAV_RESOLVE)
#undef ENGINE_LIBAV_RESOLVE
    loaded.ok = true;
    return loaded;
}

} // namespace

const LibavLibrary* OpenLibav(std::string& error) {
    // Initialised once, even if threads race here; a failed load is not retried, and later calls
    // get the same error.
    static const LoadedLibav loaded = Load();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

} // namespace engine
