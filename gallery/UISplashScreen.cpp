#include "gallery/UISplashScreen.h"

#include "core/wiring/AppLifecycleManager.h"
#include "engine/di/Container.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Awaitables.h"

void UISplashScreen::Construct(engine::Container& container) {
    _lifecycle = container.Resolve<AppLifecycleManager>();
}

void UISplashScreen::Awake() {
    Hide(false);
}

void UISplashScreen::Initialize() {
    if (!_instance) {
        static const bool resetRegistered = (engine::Engine::AddRunStateReset([] { ResetForTests(); }), true);
        (void)resetRegistered;
        _instance = this;
        engine::DontDestroyOnLoad(GetGameObject());
    }
    if (auto* lifecycle = _lifecycle.Get()) {
        _sceneLoaded = lifecycle->OnSceneLoadedSignal.Subscribe(this, [this] { OnSceneLoaded(); });
    }
}

bool UISplashScreen::IsShown() const {
    return GetGameObject()->activeSelf();
}

void UISplashScreen::OnSceneLoaded() {
    _canHide = true;
    if (_autoHide) {
        Hide(1.0f);
    }
}

void UISplashScreen::Show(bool autoHide, bool blackScreen) {
    StopHidding();
    if (IsShown()) {
        return;
    }
    _canHide = false;
    _autoHide = autoHide;
    _blackScreen = blackScreen;
    GetGameObject()->SetActive(true);
}

void UISplashScreen::Hide(bool force) {
    if (!_canHide && !force) {
        return;
    }
    StopHidding();
    _blackScreen = false;
    GetGameObject()->SetActive(false);
}

void UISplashScreen::Hide(float delay) {
    if (!GetGameObject()->activeInHierarchy()) {
        Hide(false);
        return;
    }
    StopHidding();
    _hideCoroutine = StartTask(HideAfter(delay));
}

void UISplashScreen::Hide(std::function<void()> callback) {
    if (!GetGameObject()->activeInHierarchy()) {
        if (callback) {
            callback();
        }
        return;
    }
    Hide(false);
    if (callback) {
        callback();
    }
}

void UISplashScreen::StopHidding() {
    _hideCoroutine.Stop();
}

engine::Task UISplashScreen::HideAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    _hideCoroutine = {};
    Hide(false);
}
