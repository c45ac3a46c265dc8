#pragma once

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/scene/Subscription.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// When a quit hook runs: every Normal hook first (in registration order), then every Flush hook. Stores
// that persist what the Normal hooks wrote (the preferences) register as Flush.
enum class QuitHookPhase { Normal, Flush };

// Process-wide application facts and folders. Every getter is safe from any thread; the paths are set by
// the app at start-up and by tests.
class Application {
public:
    using UrlHandler = std::function<void(const std::string& url)>;
    using QuitHook = std::function<void()>;

    // The writable per-user folder. Default: $XDG_DATA_HOME (when absolute) or ~/.local/share, followed
    // by "/colouring-game".
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The read-only packaged content folder (default: "packaged" in the working directory). dataPath and
    // streamingAssetsPath are the same folder here.
    static std::string dataPath();
    static std::string streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    // The folder of what the engine loads by name (default: "resources" in the working directory).
    static std::string resourcesPath();
    static void SetResourcesPath(std::string path);

    static std::string version();
    static void SetVersion(std::string version);
    static std::string productName();
    static void SetProductName(std::string name);
    static std::string identifier();
    static void SetIdentifier(std::string identifier);

    // -1 means the backend's own pace.
    static int targetFrameRate();
    static void SetTargetFrameRate(int frameRate);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();

    // The desktop answer is LocalAreaNetwork while any non-loopback interface is up and running;
    // an override (tests, flight-mode simulation) wins until cleared with std::nullopt.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(std::optional<NetworkReachability> reachability);

    // Hands the URL to the installed handler (the URL opener service); without one it is logged and
    // dropped. Returns the previous handler.
    static void OpenURL(std::string_view url);
    static UrlHandler SetUrlHandler(UrlHandler handler);

    // Quit asks the frame loop to end; the loop (or the app's main) then calls RunQuitHooks once it has
    // stopped. isQuitting reads true from the Quit call on.
    static void Quit();
    static bool isQuitting();

    // The hook stays while its token is kept (from any thread). Normal hooks run before Flush ones.
    static Subscription AddQuitHook(QuitHook hook, QuitHookPhase phase = QuitHookPhase::Normal);
    // Runs the hooks once per process (or per reset); later calls do nothing. A throwing hook is logged
    // and the others still run.
    static void RunQuitHooks();

    // Back to the start-up state: no overrides, default paths, no hooks, no URL handler, not quitting.
    static void ResetToDefaults();
};

} // namespace engine
