#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// The ad package's main-thread queue: the service's callbacks reach the game through it. Its queue is
// the engine's dispatcher, drained once a frame with the queue swapped out under its lock, so an action
// may enqueue more without dead-locking. The component lives on its own object, kept across scene
// loads; create it on the main thread before the service starts.
class MainThreadDispatcher : public engine::Component {
public:
    // The outcome of an EnqueueAsync action, readable from any thread.
    struct AsyncResult {
        std::atomic<bool> IsDone{false};
        std::atomic<bool> IsFaulted{false};
        std::string Error;
    };

    static constexpr const char* ObjectName = "MainThreadDispatcher";

    // The live instance; made (object and component) when none is alive. Main thread only.
    static MainThreadDispatcher* Instance();
    static bool Exists() { return static_cast<bool>(_instance); }

    // Any thread.
    static void Enqueue(std::function<void()> action);
    // Starts the task on the live dispatcher on the main loop (dropped when none is alive then).
    static void Enqueue(std::function<engine::Task()> task);
    static std::shared_ptr<AsyncResult> EnqueueAsync(std::function<void()> action);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<MainThreadDispatcher> _instance;
};
