#include "colouring/viewer/UIViewerMenu.h"

#include "ads_analytics/AdsManager.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/backkey/BackButtonManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/tasks/Awaitables.h"

void UIViewerMenu::Construct(engine::Container& container) {
    _sceneLoader = container.TryResolve<SceneLoader>();
    _adsManager = container.TryResolve<AdsManager>();
    _backButtonManager = container.TryResolve<BackButtonManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
    _coroutineManager = container.Resolve<CoroutineManager>();
}

void UIViewerMenu::Initialize() {
    if (_backButtonManager) {
        _backButtonManager->AddAction([this] { SaveBeforeBack(); }, &_backObject, 1);
    }
    if (_signalBus) {
        _endViewer = _signalBus->Subscribe<EndViewerSignal>([this] { LoadPreviousScene(); });
    }
}

void UIViewerMenu::Dispose() {
    _endViewer.Unsubscribe();
    _waitForLoad.Stop();
}

void UIViewerMenu::SaveBeforeBack() {
    if (!_signalBus) {
        return;
    }
    engine::SignalBus* bus = _signalBus;
    // The picture saves first; leaving waits for its answer.
    bus->Fire(SaveDataSignal{[bus] { bus->Fire(EndViewerSignal{}); }, true});
}

void UIViewerMenu::LoadPreviousScene() {
    SceneLoader* loader = _sceneLoader ? _sceneLoader : &SceneLoader::Instance();
    if (loader->IsLoading()) {
        // The loader refuses a new load while it opens this screen; leaving waits for it.
        if (CoroutineManager* runner = _coroutineManager.Get(); runner && !_waitForLoad.IsRunning()) {
            _waitForLoad = runner->StartTask(LoadPreviousSceneAfterLoad(loader));
        }
        return;
    }
    const bool noAd = RuntimeGameConfig::TutorialActive() ||
                      UserPrefsManager::GetInt(GameEnums::UserPrefsKeys::first_start, 0) == 1;
    if (noAd || !_adsManager) {
        loader->BackToPreviousScene();
        return;
    }
    _adsManager->PlayAd(
        static_cast<GameEnums::BannerPlacements>(2), [loader] { loader->BackToPreviousScene(); },
        GameEnums::InterPlacements::back);
}

engine::Task UIViewerMenu::LoadPreviousSceneAfterLoad(SceneLoader* loader) {
    co_await engine::WaitWhile([&loader] { return loader->IsLoading(); });
    LoadPreviousScene();
}
