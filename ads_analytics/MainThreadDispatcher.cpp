/*
 * Passes work to the engine's queue as a plain action, a coroutine task or an action whose outcome
 * can be polled. The component keeps no queue; it gives tasks a live object to run on.
 */
#include "ads_analytics/MainThreadDispatcher.h"

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <exception>

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (!Exists()) {
        engine::GameObject::Create(ObjectName)->AddComponent<MainThreadDispatcher>();
    }
    return _instance.Get();
}

void MainThreadDispatcher::Awake() {
    if (!_instance) {
        _instance = this;
        engine::DontDestroyOnLoad(GetGameObject());
    }
}

void MainThreadDispatcher::OnDestroy() {
    // A duplicate that Awake did not register must not clear the registered instance when it dies.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    engine::MainThreadDispatcher::Enqueue(std::move(action));
}

void MainThreadDispatcher::Enqueue(std::function<engine::Task()> task) {
    engine::MainThreadDispatcher::Enqueue([task = std::move(task)] {
        // Looked up when the queue runs, not when the task was enqueued, as the component may have
        // died in between.
        if (auto* dispatcher = _instance.Get()) {
            dispatcher->StartTask(task());
        }
    });
}

std::shared_ptr<MainThreadDispatcher::AsyncResult>
MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    auto result = std::make_shared<AsyncResult>();
    engine::MainThreadDispatcher::Enqueue([result, action = std::move(action)] {
        try {
            if (action) {
                action();
            }
        } catch (const std::exception& error) {
            result->Error = error.what();
            result->IsFaulted = true;
        } catch (...) {
            result->Error = "unknown exception";
            result->IsFaulted = true;
        }
        // Set last: whoever sees IsDone as true may then read Error, which is a plain string.
        result->IsDone = true;
    });
    return result;
}
