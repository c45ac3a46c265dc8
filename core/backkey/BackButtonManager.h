#pragma once

#include "engine/di/ITickable.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskRunner.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// The stack of back actions of one scene (a new one per scene context). Each open window or screen
// pushes its action; a back press (the Escape key or an on-screen back button) runs the top one. An
// entry may need several presses within one second. Main thread only.
class BackButtonManager : public engine::ITickable {
public:
    static constexpr float WindowSeconds = 1.0f;

    struct ActionModel {
        std::function<void()> Action;
        int Count = 1;
        const void* Obj = nullptr; // the owner, compared by identity
    };

    virtual ~BackButtonManager() = default;

    // Pushes an action owned by `obj`; an owner never stacks two entries in a row.
    void AddAction(std::function<void()> callback, const void* obj, int count = 1);
    bool HasAction(const void* obj) const;
    // Removes the top entry when it belongs to `obj` (also when it is the only one).
    void RemoveAction(const void* obj);
    // The on-screen back button of `obj`: closes what lies above its entry, then counts one press.
    void OnClick(const void* obj);

    // A back-key press this frame counts as one press.
    void Tick() override;
    virtual void StopCheckClickCoroutine(bool action);

    // True while a back press would be handled here (an entry on the stack or a press window open).
    bool WantsBackKey() const { return !_actions.empty() || _currentAction.has_value(); }
    std::size_t actionCount() const { return _actions.size(); }
    bool windowOpen() const { return _currentCoroutine.IsRunning(); }

protected:
    virtual engine::Task CheckClickCoroutine();
    void CkeckClick();

private:
    void OnAction();
    void RestoreCurrent();

    std::vector<ActionModel> _actions;
    std::optional<ActionModel> _currentAction;
    int _currentCountClicks = 0;
    engine::TaskHandle _currentCoroutine;
    // The stack ends with its scene context, and so do its press windows.
    engine::TaskRunner _runner;
};
