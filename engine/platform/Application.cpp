#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/NetworkProbe.h"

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

struct QuitHookEntry {
    const void* owner = nullptr;
    Application::QuitHook hook;
    QuitHookPhase phase = QuitHookPhase::Normal;
};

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
    std::vector<QuitHookEntry> quitHooks;
    bool quitHooksRan = false;
};

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

std::atomic<bool>& QuittingFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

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
    return State().persistentDataPath ? *State().persistentDataPath : DefaultPersistentDataPath();
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(StateMutex());
    State().persistentDataPath = std::move(path);
}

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
    return NetworkProbe::ReachabilityOf(NetworkProbe::ListInterfaces());
}

void Application::SetInternetReachability(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(StateMutex());
    State().reachability = reachability;
}

void Application::OpenURL(std::string_view url) {
    UrlHandler handler;
    {
        std::lock_guard lock(StateMutex());
        handler = State().urlHandler;
    }
    if (!handler) {
        Log::Warning("[Application] OpenURL without a URL opener: " + std::string(url));
        return;
    }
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
    UrlHandler previous = std::move(State().urlHandler);
    State().urlHandler = std::move(handler);
    return previous;
}

void Application::Quit() {
    QuittingFlag().store(true);
}

bool Application::isQuitting() {
    return QuittingFlag().load();
}

void Application::AddQuitHook(const void* owner, QuitHook hook, QuitHookPhase phase) {
    if (!hook) {
        return;
    }
    std::lock_guard lock(StateMutex());
    State().quitHooks.push_back({owner, std::move(hook), phase});
}

void Application::RemoveQuitHooks(const void* owner) {
    std::lock_guard lock(StateMutex());
    std::erase_if(State().quitHooks, [owner](const QuitHookEntry& entry) { return entry.owner == owner; });
}

bool Application::HasQuitHook(const void* owner) {
    std::lock_guard lock(StateMutex());
    return std::any_of(State().quitHooks.begin(), State().quitHooks.end(),
                       [owner](const QuitHookEntry& entry) { return entry.owner == owner; });
}

void Application::RunQuitHooks() {
    std::vector<QuitHookEntry> hooks;
    {
        std::lock_guard lock(StateMutex());
        if (State().quitHooksRan) {
            return;
        }
        State().quitHooksRan = true;
        hooks = State().quitHooks;
    }
    QuittingFlag().store(true);
    std::stable_partition(hooks.begin(), hooks.end(),
                          [](const QuitHookEntry& entry) { return entry.phase == QuitHookPhase::Normal; });
    for (const QuitHookEntry& entry : hooks) {
        try {
            entry.hook();
        } catch (const std::exception& e) {
            Log::Exception(std::string("[Application] quit hook failed: ") + e.what());
        } catch (...) {
            Log::Exception("[Application] quit hook failed");
        }
    }
}

void Application::ResetToDefaults() {
    {
        std::lock_guard lock(StateMutex());
        State() = ApplicationState{};
    }
    QuittingFlag().store(false);
}

} // namespace engine
