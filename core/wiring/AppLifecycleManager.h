#pragma once

#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

// Survives scene loads, relays every scene load and marks the application's quit, which the model
// store reads when its context ends.
class AppLifecycleManager : public engine::Component, public engine::IInitializable {
public:
    static inline bool IsApplicationQuit = false;

    // The live relay. Made on its own object on first read, so reads before Initialize see one object.
    static AppLifecycleManager* Instance();

    // Acts once per run: keeps the relay across loads and starts relaying scene loads.
    void Initialize() override;

    engine::Event<> OnSceneLoadedSignal;

    // Forgets the run's relay and quit flag (tests).
    static void ResetForTests() {
        IsApplicationQuit = false;
        _instance = nullptr;
        _initialized = nullptr;
    }

protected:
    void OnApplicationQuit() override;

private:
    static inline engine::Ref<AppLifecycleManager> _instance;
    static inline engine::Ref<AppLifecycleManager> _initialized;
    engine::EventSubscription _sceneLoaded;
};
