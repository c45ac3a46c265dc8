/*
 * Runs the colouring screen's top bar and its way out. A back press ends in SaveBeforeBack, which
 * normally sets _leaving and fires SaveDataSignal; the save's callback fires EndViewerSignal, and
 * the subscription made in Initialize turns that into LoadPreviousScene. _leaving is never reset,
 * so one instance leaves once. Construct has to run before Initialize, which already uses the bus,
 * the music menu and the back-key manager.
 */
#include "colouring/viewer/UIViewerMenu.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/signals/ViewerSignals.h"
#include "colouring/tutorial/TutorialManager.h"
#include "colouring/viewer/ViewerManager.h"
#include "core/backkey/BackButtonManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/device/InternetManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gallery/IScreenMenus.h"
#include "gallery/NativePopupManager.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

void UIViewerMenu::Construct(engine::Container& container) {
    _sceneLoader = container.TryResolve<SceneLoader>();
    _adsManager = container.TryResolve<AdsManager>();
    _backButtonManager = container.TryResolve<BackButtonManager>();
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _nativePopupManager = container.TryResolve<NativePopupManager>();
    _viewerManager = container.TryResolve<ViewerManager>();
    _musicMenu = container.TryResolve<IMusicMenu>();
    _signalBus = container.Resolve<engine::SignalBus>();
    _coroutineManager = container.Resolve<CoroutineManager>();
}

void UIViewerMenu::Initialize() {
    if (engine::Text* text = _imageIdText.Get()) {
        text->SetText(RuntimeGameConfig::ImageItemKey);
        text->SetEnabled(DebugModeManager::isDebugBuild());
    }
    RegisterBack();
    engine::Input::SetMultiTouchEnabled(true);
    // Both lists are emptied before they are filled, so a repeated Initialize does not pile up
    // subscriptions.
    _clicks.clear();
    if (engine::Button* button = _backButton.Get()) {
        _clicks.push_back(button->onClick().Subscribe(this, [this] { OnBackButtonClick(); }));
    }
    if (engine::Button* button = _shareButton.Get()) {
        _clicks.push_back(button->onClick().Subscribe(this, [this] { OnShareClick(); }));
    }
    if (engine::Button* button = _musicButton.Get()) {
        // Without a music menu the button has nothing to open.
        button->GetGameObject()->SetActive(_musicMenu != nullptr);
        _clicks.push_back(button->onClick().Subscribe(this, [this] { OnMusicClick(); }));
    }
    if (engine::Button* button = _testAllIn.Get()) {
        button->GetGameObject()->SetActive(DebugModeManager::isDebugBuild());
        _clicks.push_back(button->onClick().Subscribe(this, [this] { UseTestAllIn(); }));
    }
    _subscriptions.clear();
    if (_signalBus) {
        _subscriptions.push_back(_signalBus->Subscribe<EndViewerSignal>([this] { LoadPreviousScene(); }));
        _subscriptions.push_back(_signalBus->Subscribe<PlayViewerTweenSignal>(
            [this](const PlayViewerTweenSignal& signal) { PlayTopButtonsTween(signal); }));
        _subscriptions.push_back(
            _signalBus->Subscribe<ColoringReplayPlaySignal>([this] { PlayTopTween(false); }));
        // Counterpart of the replay signal above: replay plays the bar's tween backward, this
        // plays it forward. While the tutorial is active the bar is left as it is.
        _subscriptions.push_back(_signalBus->Subscribe<OnSharingZoomoutSignal>([this] {
            if (!TutorialManager::Activate()) {
                PlayTopTween(true);
            }
        }));
    }
}

void UIViewerMenu::Dispose() {
    engine::Input::SetMultiTouchEnabled(false);
    _subscriptions.clear();
    _clicks.clear();
    // The waiting task resumes into this object, so it must not outlive the menu's disposal.
    _waitForLoad.Stop();
}

// The address of _backObject is the entry's key, which makes it unique to this instance;
// OnBackButtonClick looks the entry up by the same address.
void UIViewerMenu::RegisterBack() {
    if (_backButtonManager) {
        _backButtonManager->AddAction([this] { SaveBeforeBack(); }, &_backObject, 1);
    }
}

void UIViewerMenu::OnBackButtonClick() {
    if (_leaving) {
        // The screen is being left already: this press does nothing at all.
        return;
    }
    if (_signalBus) {
        _signalBus->Fire(BackToGallery{});
    }
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    const bool hardMode = _runtimeGameConfig && _runtimeGameConfig->HardMode();
    AnalyticsManager::LogGameQuit(RuntimeGameConfig::CategoryItemKey, engine::Time::timeSinceLevelLoad(),
                                  RuntimeGameConfig::ImageItemKey, hardMode);
    // If the menu's entry is on the back-key stack, the press goes through the manager, so the
    // button and the key share one entry. Otherwise the same method is called directly.
    if (_backButtonManager && _backButtonManager->HasAction(&_backObject)) {
        _backButtonManager->OnClick(&_backObject);
    } else {
        SaveBeforeBack();
    }
}

void UIViewerMenu::SaveBeforeBack() {
    if (_leaving || !_signalBus) {
        return;
    }
    // The count matters only in the tutorial: with 0 or 1 pictures the code falls through to the
    // start scene, with 2 or more it saves and leaves as usual. A missing config counts as 0.
    const std::size_t catalogue = _runtimeGameConfig ? _runtimeGameConfig->Images().Images.Count() : 0;
    if (!TutorialManager::Activate() || (catalogue > 0 && catalogue != 1)) {
        // Set before the signal is fired, because the save may answer at once and a second back
        // press must already be refused.
        _leaving = true;
        engine::SignalBus* bus = _signalBus;
        // The picture saves first; leaving waits for its answer.
        bus->Fire(SaveDataSignal{[bus] { bus->Fire(EndViewerSignal{}); }, true});
        return;
    }
    // The tutorial picture with no catalogue beyond it: the start scene fetches one.
    if (InternetManager::CheckInternetConnection()) {
        _leaving = true;
        SceneLoader* loader = _sceneLoader ? _sceneLoader : &SceneLoader::Instance();
        loader->LoadScene(GameEnums::Scenes::Initialize);
    } else if (_nativePopupManager) {
        _nativePopupManager->ShowPopup(GameEnums::LocalizationKey::error_message_title,
                                       GameEnums::LocalizationKey::error_message_cantload,
                                       GameEnums::LocalizationKey::Ok, {});
    }
    // Reached without leaving when there is no connection. The press may have used up the back
    // entry, so it is added again and the next press can retry.
    if (!_leaving) {
        RegisterBack();
    }
}

// Does not test _leaving: on the usual route SaveBeforeBack has already set it, and a test here
// would block the very leave it announced. It is set again below for callers that arrive without a
// save.
void UIViewerMenu::LoadPreviousScene() {
    SceneLoader* loader = _sceneLoader ? _sceneLoader : &SceneLoader::Instance();
    if (loader->IsLoading()) {
        // The loader refuses a new load while it opens this screen; leaving waits for it.
        if (CoroutineManager* runner = _coroutineManager.Get(); runner && !_waitForLoad.IsRunning()) {
            _waitForLoad = runner->StartTask(LoadPreviousSceneAfterLoad(loader));
        }
        return;
    }
    _leaving = true;
    // A first_start value of 1 skips the ad. An unset preference reads as 0, so it does not count
    // as a first start.
    const bool noAd = TutorialManager::Activate() ||
                      UserPrefsManager::GetInt(GameEnums::UserPrefsKeys::first_start, 0) == 1;
    if (noAd || !_adsManager) {
        loader->BackToPreviousScene();
        return;
    }
    // The scene changes only when the ad manager runs this callback, which captures the loader and
    // not the menu.
    _adsManager->PlayAd(
        static_cast<GameEnums::BannerPlacements>(2), [loader] { loader->BackToPreviousScene(); },
        GameEnums::InterPlacements::back);
}

engine::Task UIViewerMenu::LoadPreviousSceneAfterLoad(SceneLoader* loader) {
    // Capturing loader by reference holds across the suspension, because a coroutine's parameters
    // live in its frame. Calling LoadPreviousScene afterwards runs all its checks again, so the ad
    // is decided after the wait.
    co_await engine::WaitWhile([&loader] { return loader->IsLoading(); });
    LoadPreviousScene();
}

void UIViewerMenu::PlayTopButtonsTween(const PlayViewerTweenSignal& signal) {
    if (!TutorialManager::Activate() && signal.Full) {
        PlayTopTween(true);
    }
}

void UIViewerMenu::PlayTopTween(bool forward) {
    if (UIRectTransformTweenPositition* tweener = _topTweener.Get()) {
        tweener->Play(forward, _coroutineManager.Get());
    }
}

void UIViewerMenu::OnShareClick() {
    // Keeps the result menu from opening over a screen that is already being left.
    if (_leaving) {
        return;
    }
    AnalyticsManager::LogSharingClick(RuntimeGameConfig::ImageItemKey);
    AudioManager::PlayOneShot(GameEnums::Sounds::OpenImage);
    AssetImage* image = _viewerManager ? _viewerManager->assetImage() : nullptr;
    // Without a viewer or an image the picture counts as unfinished, so the menu opens in its
    // ShareImage state.
    const bool finished = image && image->CheckGlobalProgress();
    if (_signalBus) {
        _signalBus->Fire(ShowSharingMenuSignal{finished ? SharingMenuStatus::FinishColoring
                                                        : SharingMenuStatus::ShareImage});
    }
}

void UIViewerMenu::OnMusicClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    if (_musicMenu) {
        _musicMenu->Open();
    }
}

void UIViewerMenu::UseTestAllIn() {
    if (_viewerManager) {
        _viewerManager->UseAllInTest();
    }
}
