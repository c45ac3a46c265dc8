/*
 * Changes scenes one at a time and keeps a stack of scene names for going back. Loading by scene
 * records the scene being left and then hands its name to the overload that starts the load task;
 * going back pops a name and uses that overload directly. Opening the viewer adds steps in front:
 * the overlay, an optional ad and the preview's flight, each continuing through a callback until
 * the image key is set and the load starts. Construct has to run first, because without the game
 * config no scene has a name.
 */
#include "core/scenes/SceneLoader.h"

#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/scenes/ISceneLoadAnalytics.h"
#include "core/scenes/ISceneLoaderAds.h"
#include "core/scenes/ISceneLoaderSharingMenu.h"
#include "core/scenes/ISplashScreen.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/GlobalCoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RawImage.h"

namespace {

// The name is taken by value so that the coroutine's frame owns it across the wait. Both pointers
// are used only before that wait.
engine::Task LoadSceneTask(std::string sceneName, ISceneLoadAnalytics* analytics,
                           ISplashScreen* splashScreen) {
    if (analytics) {
        analytics->LogLoadScene(sceneName);
    }
    if (splashScreen) {
        splashScreen->Show(false, false);
    }
    engine::AsyncOperation operation = engine::SceneManager::LoadSceneAsync(sceneName);
    // The predicate refers to the frame's local: GCC 12 may destroy a co_await operand's captured
    // copies twice.
    co_await engine::WaitUntil{[&operation] {
        return operation.isDone();
    }};
}

} // namespace

// The instance and the registration are function-local statics, so the first call creates the
// loader and adds its reset once.
SceneLoader& SceneLoader::Instance() {
    static SceneLoader instance;
    // Runs of the game in one process (tests, benches) each start from a fresh run's state.
    static const bool resetRegistered =
        (engine::Engine::AddRunStateReset([] { instance.ResetForTests(); }), true);
    (void)resetRegistered;
    return instance;
}

void SceneLoader::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    // Optional: a context without the overlay (tests) changes scenes without it.
    _splashScreen = container.TryResolve<ISplashScreen>();
    // The same overlay seen as an engine object; null when none is bound or its class is not an
    // engine object.
    _splashObject = dynamic_cast<engine::Object*>(_splashScreen);
    _globalCoroutineManager = container.Resolve<GlobalCoroutineManager>();
    // Optional by design: without an ad policy scenes change without ads.
    _adsManager = container.TryResolve<ISceneLoaderAds>();
    // Optional: only the gallery's scenes have a result menu.
    _sharingMenu = container.TryResolve<ISceneLoaderSharingMenu>();
    _sharingMenuObject = dynamic_cast<engine::Object*>(_sharingMenu);
    _analytics = container.Resolve<ISceneLoadAnalytics>();
}

void SceneLoader::Initialize() {
    engine::Resources::UnloadUnusedAssets();
}

// An empty result means there is no config or the scene is not listed in it; callers treat it as
// no scene.
std::string SceneLoader::SceneName(GameEnums::Scenes scene) const {
    if (!_gameConfig) {
        return {};
    }
    const std::string* name = _gameConfig->Scenes.Find(scene);
    return name ? *name : std::string();
}

bool SceneLoader::ActiveSceneIs(GameEnums::Scenes scene) const {
    const std::string name = SceneName(scene);
    // Without the test for an empty name, an unlisted scene would match an active scene that has
    // no name.
    return !name.empty() && engine::SceneManager::GetActiveScene().name() == name;
}

bool SceneLoader::IsViewer() const {
    return ActiveSceneIs(GameEnums::Scenes::Viewer);
}
bool SceneLoader::IsInitialize() const {
    return ActiveSceneIs(GameEnums::Scenes::Initialize);
}

// Leaving ProjectList for the viewer with the stack at [Initialize] makes it [Initialize,
// ProjectList]; going back then pops ProjectList and loads it.
void SceneLoader::LoadScene(GameEnums::Scenes scene) {
    if (!_gameConfig || !_gameConfig->Scenes.ContainsKey(scene)) {
        return;
    }
    // Tested before the stack is touched, so a refused load does not record a scene that was never
    // left.
    if (IsLoading()) {
        DebugManager::LogWarning("[SceneLoader] a scene load is running; " + SceneName(scene) +
                                 " is not loaded");
        return;
    }
    const std::string name = SceneName(scene);
    const std::string active = engine::SceneManager::GetActiveScene().name();
    // The viewer is not recorded when it is left, so going back does not lead into it again.
    if (active != SceneName(GameEnums::Scenes::Viewer)) {
        if (active == SceneName(GameEnums::Scenes::Initialize) && !_scenes.empty()) {
            // The start scene runs again within a run (debug switch, tutorial back): the stack starts
            // over from it instead of growing with every run.
            _scenes.resize(1);
            _scenes.front() = active;
        } else if (_scenes.empty() || _scenes.back() != active) {
            // A scene already on top is not added twice; otherwise reloading it would cost an
            // extra step back.
            _scenes.push_back(active);
        }
    }
    if (scene != GameEnums::Scenes::Viewer) {
        RuntimeGameConfig::ImageItemKey.clear();
    }
    LoadScene(name);
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    if (_adsManager) {
        _adsManager->HideBanner();
    }
    if (sceneName.empty()) {
        return;
    }
    if (IsLoading()) {
        DebugManager::LogWarning("[SceneLoader] a scene load is running; " + sceneName + " is not loaded");
        return;
    }
    // The injected runner is null until Construct has run and again after a reset; the global
    // instance stands in for it then.
    GlobalCoroutineManager* runner =
        _globalCoroutineManager ? _globalCoroutineManager.Get() : GlobalCoroutineManager::Instance();
    // The name is not empty here, so a viewer missing from the config cannot match by accident.
    const bool isViewer = sceneName == SceneName(GameEnums::Scenes::Viewer);
    // The task runs in this frame up to its first wait, so the overlay pointer is used while alive.
    _loading = runner->StartTask(LoadSceneTask(sceneName, _analytics, isViewer ? SplashScreen() : nullptr));
}

void SceneLoader::BackToPreviousScene() {
    // The bottom entry is not popped, so the stack keeps its starting point.
    if (_scenes.size() <= 1) {
        return;
    }
    // Checked before the pop, or a refused load would lose the entry.
    if (IsLoading()) {
        return;
    }
    std::string name = _scenes.back();
    _scenes.pop_back();
    // Loading by name does not record the scene being left, and ImageItemKey keeps its value.
    LoadScene(name);
}

void SceneLoader::LoadViewer(const std::string& imageKey, bool ads, bool blackScreen) {
    // The overlay goes up before the ad, so it is already in place when the callback starts the
    // load.
    if (ISplashScreen* splashScreen = SplashScreen()) {
        splashScreen->Show(false, blackScreen);
    }
    if (ads && _adsManager) {
        // The callback may run after this call has returned, so it holds its own copy of the key.
        _adsManager->PlayAd(
            GameEnums::BannerPlacements::premium_image, [this, imageKey] { LoadViewerScene(imageKey); },
            GameEnums::InterPlacements::game_start);
        return;
    }
    LoadViewerScene(imageKey);
}

void SceneLoader::LoadViewer(const std::string& imageKey, bool ads, engine::RawImage* image,
                             engine::Vector2 sizeDelta, engine::Vector2 position,
                             std::function<void()> releasePreview) {
    // Kept in a member instead of captured as a raw pointer: the preview may be gone by the time
    // the ad ends, and the callback then gets null and takes the plain opening.
    _flightImage = image;
    if (ads && _adsManager) {
        _adsManager->PlayAd(
            GameEnums::BannerPlacements::premium_image,
            [this, imageKey, sizeDelta, position, releasePreview = std::move(releasePreview)] {
                ShowSplashAndLoadViewer(imageKey, dynamic_cast<engine::RawImage*>(_flightImage.Get()),
                                        sizeDelta, position, releasePreview);
            },
            GameEnums::InterPlacements::game_start);
        return;
    }
    ShowSplashAndLoadViewer(imageKey, image, sizeDelta, position, std::move(releasePreview));
}

void SceneLoader::ShowSplashAndLoadViewer(const std::string& imageKey, engine::RawImage* image,
                                          engine::Vector2 sizeDelta, engine::Vector2 position,
                                          std::function<void()> releasePreview) {
    // The image has already been passed in as a parameter, so the member is no longer needed.
    _flightImage = nullptr;
    if (ISceneLoaderSharingMenu* sharingMenu = SharingMenu()) {
        sharingMenu->Close(true);
    }
    ISplashScreen* splashScreen = SplashScreen();
    if (!splashScreen || !image) {
        // Nothing to fly (the preview went with its list, or no overlay here): the plain opening.
        if (splashScreen) {
            splashScreen->Show(false, false);
        }
        if (releasePreview) {
            releasePreview();
        }
        LoadViewerScene(imageKey);
        return;
    }
    // The scene load waits for the end of the flight, as the callback is what starts it.
    splashScreen->Show(
        image, sizeDelta, position, [this, imageKey] { LoadViewerScene(imageKey); },
        std::move(releasePreview));
}

void SceneLoader::LoadViewerScene(const std::string& imageKey) {
    // Set before the load starts; LoadScene clears the key only for scenes other than the viewer.
    RuntimeGameConfig::ImageItemKey = imageKey;
    if (!_scenes.empty()) {
        LoadScene(GameEnums::Scenes::Viewer);
        return;
    }
    // Opened straight from start-up (the tutorial): back from the viewer leads to the main menu.
    _scenes.push_back(SceneName(GameEnums::Scenes::Initialize));
    _scenes.push_back(SceneName(GameEnums::Scenes::ProjectList));
    // By name on purpose: with Initialize active, the overload by scene would cut the stack just
    // built from [Initialize, ProjectList] to [Initialize], and going back would do nothing.
    LoadScene(SceneName(GameEnums::Scenes::Viewer));
}

// Afterwards Construct has to run again, since loading by scene returns without effect while the
// config is null.
void SceneLoader::ResetForTests() {
    _scenes.clear();
    _gameConfig = nullptr;
    _splashObject = nullptr;
    _splashScreen = nullptr;
    _globalCoroutineManager = nullptr;
    _adsManager = nullptr;
    _sharingMenuObject = nullptr;
    _sharingMenu = nullptr;
    _flightImage = nullptr;
    _analytics = nullptr;
    _loading = {};
}
