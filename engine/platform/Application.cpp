/*
 * Holds the process-wide application facts in one state behind one mutex and runs the quit
 * sequence. Getters hand out copies made under the lock; a folder that was not set is worked out
 * anew at each call from the environment or the working directory. The mutex is not recursive, so
 * the URL handler, the quit hooks and the network probe run with it released. The hooks and the
 * quitting flag live outside that state. Quit only raises the flag, while RunQuitHooks raises it
 * and then runs the hooks.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/scene/SubscriberList.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <vector>

namespace engine {
namespace {

constexpr const char* AppFolderName = "colouring-game";

// Android has to be tested before Linux: its toolchains define __linux__ as well, so the other
// order would report LinuxPlayer on a phone.
RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__linux__)
    return RuntimePlatform::LinuxPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::Unknown;
#endif
}

// The initial values double as the reset values, since ResetToDefaults assigns a fresh object. An
// empty optional means that nothing was set and the getter works out its answer.
struct ApplicationState {
    std::optional<std::string> persistentDataPath;
    std::optional<std::string> streamingAssetsPath;
    std::optional<std::string> resourcesPath;
    std::string version = "1.0.0";
    std::string productName = "Colouring Game";
    std::string identifier = "com.example.colouringgame";
    int targetFrameRate = -1;
    RuntimePlatform platform = BuildPlatform();
    std::optional<NetworkReachability> reachability;
    Application::UrlHandler urlHandler;
    bool quitHooksRan = false;
};

// Apart from the state above, which a reset assigns afresh: the hooks' tokens refer to this list.
SubscriberList<Application::QuitHook, std::mutex>& QuitHooks() {
    static SubscriberList<Application::QuitHook, std::mutex> hooks;
    return hooks;
}

// Kept outside ApplicationState because a reset assigns the whole state while holding this mutex,
// and a std::mutex cannot be assigned.
std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

// Use the reference only while holding StateMutex().
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Atomic, so the quitting state can be read and set without taking StateMutex().
std::atomic<bool>& QuittingFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

// XDG_DATA_HOME=/data gives /data/colouring-game; without it HOME=/home/u gives
// /home/u/.local/share/colouring-game; with neither the folder lies in the working directory. Only
// the path is built, no folder is created.
std::string DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // The XDG rules ignore a relative value.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::path(".");
    }
    return (base / AppFolderName).string();
}

// Asked at each call, so a default folder follows a later change of the working directory. If that
// directory cannot be read, the result is relative, such as "./packaged".
std::string InWorkingDirectory(const char* folder) {
    std::error_code error;
    std::filesystem::path cwd = std::filesystem::current_path(error);
    if (error) {
        cwd = ".";
    }
    return (cwd / folder).string();
}

} // namespace

std::string Application::persistentDataPath() {
    std::lock_guard lock(StateMutex());
    // An empty string that was set still counts as set; only an empty optional falls back to the
    // default.
    return State().persistentDataPath ? *State().persistentDataPath : DefaultPersistentDataPath();
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(StateMutex());
    State().persistentDataPath = std::move(path);
}

// Takes no lock itself: streamingAssetsPath locks, and locking the same mutex twice on one thread
// is not allowed.
std::string Application::dataPath() {
    return streamingAssetsPath();
}

std::string Application::streamingAssetsPath() {
    std::lock_guard lock(StateMutex());
    return State().streamingAssetsPath ? *State().streamingAssetsPath : InWorkingDirectory("packaged");
}

void Application::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(StateMutex());
    State().streamingAssetsPath = std::move(path);
}

std::string Application::resourcesPath() {
    std::lock_guard lock(StateMutex());
    return State().resourcesPath ? *State().resourcesPath : InWorkingDirectory("resources");
}

void Application::SetResourcesPath(std::string path) {
    std::lock_guard lock(StateMutex());
    State().resourcesPath = std::move(path);
}

std::string Application::version() {
    std::lock_guard lock(StateMutex());
    return State().version;
}

void Application::SetVersion(std::string version) {
    std::lock_guard lock(StateMutex());
    State().version = std::move(version);
}

std::string Application::productName() {
    std::lock_guard lock(StateMutex());
    return State().productName;
}

void Application::SetProductName(std::string name) {
    std::lock_guard lock(StateMutex());
    State().productName = std::move(name);
}

std::string Application::identifier() {
    std::lock_guard lock(StateMutex());
    return State().identifier;
}

void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(StateMutex());
    State().identifier = std::move(identifier);
}

int Application::targetFrameRate() {
    std::lock_guard lock(StateMutex());
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int frameRate) {
    std::lock_guard lock(StateMutex());
    State().targetFrameRate = frameRate;
}

RuntimePlatform Application::platform() {
    std::lock_guard lock(StateMutex());
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    std::lock_guard lock(StateMutex());
    State().platform = platform;
}

bool Application::isMobilePlatform() {
    // platform() takes and releases the lock, so none may be held here. SetPlatform therefore
    // changes this answer too.
    const RuntimePlatform current = platform();
    return current == RuntimePlatform::Android || current == RuntimePlatform::IPhonePlayer;
}

NetworkReachability Application::internetReachability() {
    {
        std::lock_guard lock(StateMutex());
        if (State().reachability) {
            return *State().reachability;
        }
    }
    // The interfaces are listed at each call and outside the lock, so a slow listing does not hold
    // up the other getters.
    return NetworkProbe::ReachabilityOf(NetworkProbe::ListInterfaces());
}

void Application::SetInternetReachability(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(StateMutex());
    State().reachability = reachability;
}

void Application::OpenURL(std::string_view url) {
    // The handler is copied out and called without the lock, so it may itself use Application,
    // even SetUrlHandler. A handler replaced meanwhile still finishes this call.
    UrlHandler handler;
    {
        std::lock_guard lock(StateMutex());
        handler = State().urlHandler;
    }
    if (!handler) {
        Log::Warning("[Application] OpenURL without a URL opener: " + std::string(url));
        return;
    }
    // Whatever the handler throws ends here as a log entry; the caller of OpenURL sees no
    // exception.
    try {
        handler(std::string(url));
    } catch (const std::exception& e) {
        Log::Exception(std::string("[Application] OpenURL failed: ") + e.what());
    } catch (...) {
        Log::Exception("[Application] OpenURL failed");
    }
}

Application::UrlHandler Application::SetUrlHandler(UrlHandler handler) {
    std::lock_guard lock(StateMutex());
    // Moved out before the new one goes in, so the caller can put the former handler back later.
    // An empty handler uninstalls.
    UrlHandler previous = std::move(State().urlHandler);
    State().urlHandler = std::move(handler);
    return previous;
}

void Application::Quit() {
    // Runs no hooks, so it returns at once and may be called repeatedly.
    QuittingFlag().store(true);
}

bool Application::isQuitting() {
    return QuittingFlag().load();
}

Subscription Application::AddQuitHook(QuitHook hook, QuitHookPhase phase) {
    // An empty std::function would throw when called at quit, so it is never registered and the
    // caller gets an empty token.
    if (!hook) {
        return {};
    }
    // The number orders the hooks: Normal ones carry 0 and Flush ones 1, which puts the flushes
    // last.
    return QuitHooks().Add(std::move(hook), nullptr, phase == QuitHookPhase::Flush ? 1 : 0);
}

void Application::RunQuitHooks() {
    {
        std::lock_guard lock(StateMutex());
        // Test and set happen under one lock, so of two threads calling at once only one goes on
        // to run the hooks.
        if (State().quitHooksRan) {
            return;
        }
        State().quitHooksRan = true;
    }
    // Raised before the first hook, so hooks read isQuitting() as true even when the loop ended
    // without Quit.
    QuittingFlag().store(true);
    // Runs without StateMutex(), because hooks may call the getters, which lock it.
    QuitHooks().ForEach([](QuitHook& hook) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception(std::string("[Application] quit hook failed: ") + e.what());
        } catch (...) {
            Log::Exception("[Application] quit hook failed");
        }
    });
}

void Application::ResetToDefaults() {
    {
        std::lock_guard lock(StateMutex());
        // Also clears quitHooksRan, so hooks added after a reset run at the next quit. The hook
        // list and the flag are not guarded by this mutex and follow as separate steps.
        State() = ApplicationState{};
    }
    QuitHooks().Clear();
    QuittingFlag().store(false);
}

} // namespace engine
