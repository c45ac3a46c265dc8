#pragma once

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The task host of the current scene: services start their timed work here, and it ends with the
// scene's objects. A new one is bound in every context that the global installer runs in.
class CoroutineManager : public engine::Component, public engine::IInitializable, public engine::IDisposable {
public:
    static CoroutineManager* Instance() { return _instance.Get(); }

    void Initialize() override { _instance = this; }
    void Dispose() override {}

private:
    static inline engine::Ref<CoroutineManager> _instance;
};
