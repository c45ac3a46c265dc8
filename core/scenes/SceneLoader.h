#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/Vector2.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/TaskHandle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Container;
class RawImage;
} // namespace engine
class GameConfig;
class GlobalCoroutineManager;
class ISceneLoadAnalytics;
class ISceneLoaderAds;
class ISceneLoaderSharingMenu;
class ISplashScreen;

// The one service that changes scenes: opens scenes by GameEnums member, keeps the back stack of the
// scenes that were left, and opens the colouring screen for a picture. Loads run on the persistent task
// runner, so they outlive the scene that started them. The ad policy, the splash overlay and the
// analytics hub live in higher layers: the loader sees them through its own interfaces
// (ISceneLoaderAds, ISplashScreen, ISceneLoadAnalytics), bound by the composition root.
class SceneLoader : public engine::IInitializable {
public:
    static SceneLoader& Instance();

    void Construct(engine::Container& container);
    void Initialize() override;

    bool IsViewer() const;
    bool IsInitialize() const;

    void LoadScene(GameEnums::Scenes scene);
    void LoadScene(const std::string& sceneName);
    void BackToPreviousScene();
    void LoadViewer(const std::string& imageKey, bool ads, bool blackScreen);
    // From a tapped preview: after the interstitial offer, the result menu (when one is open) closes and
    // the splash grows out of the preview's rectangle (`sizeDelta`, world `position`) before the load.
    // `releasePreview` (optional) runs once the preview is let go of (by the splash, or here when it never
    // reaches one).
    void LoadViewer(const std::string& imageKey, bool ads, engine::RawImage* image, engine::Vector2 sizeDelta,
                    engine::Vector2 position, std::function<void()> releasePreview = {});
    void LoadViewerScene(const std::string& imageKey);

    // A scene load is running (a second one is refused until it ends).
    bool IsLoading() const { return _loading.IsRunning(); }

    // The back stack, bottom first (run-wide).
    static const std::vector<std::string>& BackStack() { return _scenes; }
    // Forgets the back stack and the collaborators (tests).
    void ResetForTests();

private:
    std::string SceneName(GameEnums::Scenes scene) const;
    bool ActiveSceneIs(GameEnums::Scenes scene) const;
    ISplashScreen* SplashScreen() const { return _splashObject ? _splashScreen : nullptr; }
    ISceneLoaderSharingMenu* SharingMenu() const { return _sharingMenuObject ? _sharingMenu : nullptr; }
    void ShowSplashAndLoadViewer(const std::string& imageKey, engine::RawImage* image,
                                 engine::Vector2 sizeDelta, engine::Vector2 position,
                                 std::function<void()> releasePreview);

    static inline std::vector<std::string> _scenes;

    GameConfig* _gameConfig = nullptr;
    // The overlay is an engine object: its handle reads null once it was destroyed.
    engine::Ref<engine::Object> _splashObject;
    ISplashScreen* _splashScreen = nullptr;
    engine::Ref<GlobalCoroutineManager> _globalCoroutineManager;
    ISceneLoaderAds* _adsManager = nullptr;
    // Present only in a scene that has the result menu; an engine object too.
    engine::Ref<engine::Object> _sharingMenuObject;
    ISceneLoaderSharingMenu* _sharingMenu = nullptr;
    // The preview in flight: a weak handle, since the interstitial may outlast it.
    engine::Ref<engine::Object> _flightImage;
    ISceneLoadAnalytics* _analytics = nullptr;
    engine::TaskHandle _loading;
};
