#pragma once

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class AdsManager;
class BackButtonManager;
class CoroutineManager;
class SceneLoader;

// The viewer menu's way out of the colouring screen: the back key saves the picture and then leaves
// through EndViewerSignal, which goes back to the previous scene after an interstitial opportunity.
// The menu's buttons are not built yet.
class UIViewerMenu : public engine::IInitializable, public engine::IDisposable {
public:
    void Construct(engine::Container& container);
    void Initialize() override;
    void Dispose() override;

    // Asks the picture to save, then leaves the screen.
    void SaveBeforeBack();
    // Back to the previous scene: at once in the tutorial or on the first start, else after PlayAd.
    // While the screen is still being opened (a load failure answered at once) it waits for that load.
    void LoadPreviousScene();

private:
    engine::Task LoadPreviousSceneAfterLoad(SceneLoader* loader);

    SceneLoader* _sceneLoader = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::TaskHandle _waitForLoad;
    AdsManager* _adsManager = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    // The menu's key in the back-key stack.
    const char _backObject = 0;
    engine::SignalSubscription _endViewer;
};
