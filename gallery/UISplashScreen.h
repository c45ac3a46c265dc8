#pragma once

#include "core/scenes/ISplashScreen.h"
#include "engine/base/Vector2.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"

#include <functional>
#include <vector>

class AppLifecycleManager;
namespace engine {
class Container;
}

// The full-screen overlay shown while the application starts and while scenes change; one object for
// the run. It has three screens: the initialize screen (start-up and, by default, every transition),
// the default screen, and the viewer screen, on which the tapped preview flies to the centre while the
// colouring screen loads. It hides itself one second after the next scene load unless the caller hides
// it. Its hides and the flight's wait run as separate tasks, so ending one never cancels or forgets
// another.
class UISplashScreen : public engine::Component, public engine::IInitializable, public ISplashScreen {
public:
    static constexpr const char* PrefabName = "UISplashScreen";
    static constexpr const char* PrefabCelebrationName = "UISplashScreenChristmas";

    struct Screen {
        engine::Ref<engine::RectTransform> Transform;
        std::vector<engine::Ref<UIRectTransformTweenRotate>> Tweeners; // the screen's spinners
    };
    struct ViewerScreen : Screen {
        engine::Ref<engine::RawImage> _rawImage;
        engine::Ref<UIRectTransformTweenPositition> _imagePositionTweener;
        engine::Ref<UIRectTransformTweenScale> _imageScaleTweener;
        engine::Ref<UICanvasAlphaTween> _loadingPositionTweener;   // the loading indicator's alpha
        engine::Ref<UICanvasAlphaTween> _loadingBackgroundTweener; // the screen's background
    };

    static UISplashScreen* Instance() { return _instance.Get(); }

    void Construct(engine::Container& container);
    void Initialize() override;

    void Show(bool autoHide, bool blackScreen) override;
    // The transition into the colouring screen from a tapped preview: `image` (the preview, `sizeDelta`
    // its size, `position` its world position) flies to the viewer screen's place; `callback` runs once
    // the flight has finished. `releasePreview` gives the preview's texture back to whoever lent it (the
    // file manager's cache) when the overlay lets go of the preview. While the overlay is already up,
    // the preview is not taken and `callback` runs when the flight under way has finished.
    void Show(engine::RawImage* image, engine::Vector2 sizeDelta, engine::Vector2 position,
              std::function<void()> callback, std::function<void()> releasePreview = {});
    void Hide(bool force);
    void Hide(float delay);
    void Hide(std::function<void()> callback);
    void StopHidding();

    bool IsShown() const;
    bool blackScreen() const { return _blackScreen; }
    bool hidePending() const { return _hideCoroutine.IsRunning(); }
    bool flightPending() const { return _flightCoroutine.IsRunning(); }
    // The screen shown while the overlay is up (0 initialize, 1 default, 2 viewer; -1 unconfigured).
    int currentScreen() const;
    engine::RawImage* preview() const { return _viewerSplashScreen._rawImage.Get(); }

    // Configuration (the template's builder).
    void SetScreens(Screen initialize, Screen defaultScreen, ViewerScreen viewer);
    void SetBackground(engine::Image* background) { _background = background; }
    // The game's title on the initialize screen, written when the overlay shows (the texts may load
    // after the template was built).
    void SetTitle(engine::Text* title) { _title = title; }

    static void ResetForTests() { _instance = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();
    void AfterHidden();
    void MakeCurrent(Screen* screen);
    bool ViewerTweensActive() const;
    engine::Task HideAfter(float delay);
    engine::Task HideAfterTweens(std::function<void()> callback);
    engine::Task CallBackAfterFlight();

    static inline engine::Ref<UISplashScreen> _instance;
    Screen _defaultSplashScreen;
    Screen _initializeSplashScreen;
    ViewerScreen _viewerSplashScreen;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Text> _title;
    Screen* _currentSplashScreen = &_initializeSplashScreen;
    engine::Ref<AppLifecycleManager> _lifecycle;
    engine::EventSubscription _sceneLoaded;
    engine::TaskHandle _hideCoroutine;
    engine::TaskHandle _flightCoroutine;
    std::vector<std::function<void()>> _flightCallbacks;
    std::function<void()> _releasePreview;
    bool _canHide = true;
    bool _autoHide = true;
    bool _blackScreen = false;
};
