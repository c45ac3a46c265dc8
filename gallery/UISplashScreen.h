#pragma once

#include "core/scenes/ISplashScreen.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/TaskHandle.h"

#include <functional>

class AppLifecycleManager;
namespace engine {
class Container;
}

// The full-screen overlay shown while the application starts and while scenes change; one object for
// the run. This version is the overlay's state without visuals: shown is its object being active, and
// it hides itself one second after the next scene load unless the caller hides it.
class UISplashScreen : public engine::Component, public engine::IInitializable, public ISplashScreen {
public:
    static constexpr const char* PrefabName = "UISplashScreen";
    static constexpr const char* PrefabCelebrationName = "UISplashScreenChristmas";

    static UISplashScreen* Instance() { return _instance.Get(); }

    void Construct(engine::Container& container);
    void Initialize() override;

    void Show(bool autoHide, bool blackScreen) override;
    void Hide(bool force);
    void Hide(float delay);
    void Hide(std::function<void()> callback);
    void StopHidding();

    bool IsShown() const;
    bool blackScreen() const { return _blackScreen; }

    static void ResetForTests() { _instance = nullptr; }

protected:
    void Awake() override;

private:
    void OnSceneLoaded();
    engine::Task HideAfter(float delay);

    static inline engine::Ref<UISplashScreen> _instance;
    engine::Ref<AppLifecycleManager> _lifecycle;
    engine::EventSubscription _sceneLoaded;
    engine::TaskHandle _hideCoroutine;
    bool _canHide = true;
    bool _autoHide = true;
    bool _blackScreen = false;
};
