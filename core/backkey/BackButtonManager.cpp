#include "core/backkey/BackButtonManager.h"

#include "core/backkey/BackKeyPress.h"
#include "engine/base/Log.h"
#include "engine/tasks/Awaitables.h"

#include <exception>
#include <utility>

void BackButtonManager::AddAction(std::function<void()> callback, const void* obj, int count) {
    if (HasAction(obj)) {
        return;
    }
    StopCheckClickCoroutine(false);
    _actions.push_back(ActionModel{std::move(callback), count, obj});
}

bool BackButtonManager::HasAction(const void* obj) const {
    return !_actions.empty() && _actions.back().Obj == obj;
}

void BackButtonManager::RemoveAction(const void* obj) {
    if (HasAction(obj)) {
        _actions.pop_back();
    }
}

void BackButtonManager::OnClick(const void* obj) {
    if (_actions.empty()) {
        return;
    }
    bool owned = false;
    for (const ActionModel& entry : _actions) {
        owned = owned || entry.Obj == obj;
    }
    if (owned) {
        // Each callback may change the stack (a window removing its own entry), so look again each time.
        // Bounded: a callback that pushes a fresh entry of its own must not keep the loop going.
        for (std::size_t guard = _actions.size();
             guard > 0 && !_actions.empty() && _actions.back().Obj != obj; --guard) {
            ActionModel top = _actions.back();
            try {
                if (top.Action) {
                    top.Action();
                }
            } catch (const std::exception& error) {
                engine::Log::Exception(error.what());
            }
            if (!_actions.empty() && _actions.back().Obj == top.Obj) {
                _actions.pop_back();
            }
        }
    }
    if (HasAction(obj)) {
        CkeckClick();
    }
}

void BackButtonManager::Tick() {
    if (BackKeyPress::Take()) {
        CkeckClick();
    }
}

void BackButtonManager::CkeckClick() {
    if (!_currentAction) {
        if (_actions.empty()) {
            return;
        }
        _currentAction = std::move(_actions.back());
        _actions.pop_back();
    }
    ++_currentCountClicks;
    // A finished window leaves a handle that no longer runs: test the task, not the handle, so a
    // window after a one-press action still opens its timer.
    if (!_currentCoroutine.IsRunning()) {
        _currentCoroutine = _runner.StartTask(CheckClickCoroutine());
    } else if (_currentCountClicks >= _currentAction->Count) {
        StopCheckClickCoroutine(true);
    }
}

engine::Task BackButtonManager::CheckClickCoroutine() {
    if (_currentAction && _currentCountClicks >= _currentAction->Count) {
        OnAction();
        co_return;
    }
    co_await engine::WaitForSecondsRealtime{WindowSeconds};
    _currentCoroutine = {};
    if (!_currentAction) {
        co_return;
    }
    if (_currentCountClicks < _currentAction->Count) {
        RestoreCurrent();
    } else {
        OnAction();
    }
}

void BackButtonManager::StopCheckClickCoroutine(bool action) {
    if (_currentCoroutine.IsRunning()) {
        _runner.StopTask(_currentCoroutine);
    }
    _currentCoroutine = {};
    if (action) {
        OnAction();
    } else {
        RestoreCurrent();
    }
}

void BackButtonManager::RestoreCurrent() {
    if (_currentAction) {
        _actions.push_back(std::move(*_currentAction));
        _currentAction.reset();
    }
    _currentCountClicks = 0;
}

void BackButtonManager::OnAction() {
    // The entry leaves for good before its callback runs: a callback that opens a window (AddAction)
    // would otherwise put the finished entry back under the new one.
    std::optional<ActionModel> entry = std::move(_currentAction);
    _currentAction.reset();
    _currentCountClicks = 0;
    if (!entry || !entry->Action) {
        return;
    }
    try {
        entry->Action();
    } catch (const std::exception& error) {
        engine::Log::Exception(error.what());
    }
}
