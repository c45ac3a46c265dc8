#pragma once

#include "colouring/tutorial/ITutorialMenu.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

#include <vector>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class AdsManager;
class BackButtonManager;
class CoroutineManager;
class IMusicMenu;
class NativePopupManager;
class RuntimeGameConfig;
class SceneLoader;
class ViewerManager;
struct PlayViewerTweenSignal;

// The colouring screen's top bar: back to the gallery (saving first, an interstitial opportunity on the
// way out), share (the result menu) and music; in debug mode the picture's key and the all-in test.
// One way out: once leaving has begun, later back presses (the key, the button, the tutorial's back)
// are refused without a trace, so the screen is left once.
class UIViewerMenu : public engine::Component,
                     public engine::IInitializable,
                     public engine::IDisposable,
                     public IViewerLeave {
public:
    // The signal bus and CoroutineManager; SceneLoader, AdsManager, BackButtonManager, RuntimeGameConfig,
    // NativePopupManager, ViewerManager and the music menu (IMusicMenu) are optional.
    void Construct(engine::Container& container);
    void Initialize() override;
    void Dispose() override;

    void OnBackButtonClick();
    // Asks the picture to save, then leaves the screen (the tutorial picture without a catalogue
    // reloads the start scene instead, or says it cannot while offline).
    void SaveBeforeBack() override;
    // Back to the previous scene: at once in the tutorial or on the first start, else after PlayAd.
    // While the screen is still being opened (a load failure answered at once) it waits for that load.
    void LoadPreviousScene();
    void OnShareClick();
    void OnMusicClick();
    void UseTestAllIn();

    // Leaving has begun: the save is under way or the previous scene is loading.
    bool leaving() const { return _leaving; }

    // Configuration (set before the object wakes).
    void SetButtons(engine::Button* back, engine::Button* share, engine::Button* music,
                    engine::Button* testAllIn) {
        _backButton = back;
        _shareButton = share;
        _musicButton = music;
        _testAllIn = testAllIn;
    }
    void SetTopTweener(UIRectTransformTweenPositition* tweener) { _topTweener = tweener; }
    void SetImageIdText(engine::Text* text) { _imageIdText = text; }

    engine::Button* backButton() const { return _backButton.Get(); }
    engine::Button* shareButton() const { return _shareButton.Get(); }
    engine::Button* musicButton() const { return _musicButton.Get(); }
    engine::Button* testAllInButton() const { return _testAllIn.Get(); }
    const void* backObject() const { return &_backObject; }

private:
    engine::Task LoadPreviousSceneAfterLoad(SceneLoader* loader);
    void PlayTopButtonsTween(const PlayViewerTweenSignal& signal);
    void PlayTopTween(bool forward);
    void RegisterBack();

    engine::Ref<UIRectTransformTweenPositition> _topTweener;
    engine::Ref<engine::Button> _shareButton;
    engine::Ref<engine::Button> _musicButton;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _testAllIn;
    engine::Ref<engine::Text> _imageIdText;

    SceneLoader* _sceneLoader = nullptr;
    AdsManager* _adsManager = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    NativePopupManager* _nativePopupManager = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    ViewerManager* _viewerManager = nullptr;
    IMusicMenu* _musicMenu = nullptr;
    engine::SignalBus* _signalBus = nullptr;

    engine::TaskHandle _waitForLoad;
    bool _leaving = false;
    // The menu's key in the back-key stack.
    const char _backObject = 0;
    std::vector<engine::SignalSubscription> _subscriptions;
    std::vector<engine::EventSubscription> _clicks;
};
