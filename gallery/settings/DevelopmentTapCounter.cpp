/*
 * Counts taps per button and runs an action on the tenth one inside the time window. The first tap
 * starts a timer task that forgets the count when the window ends; the tenth stops that timer
 * first. The two buttons have separate counts and timers.
 */
#include "gallery/settings/DevelopmentTapCounter.h"

#include "engine/tasks/Awaitables.h"

void DevelopmentTapCounter::OnDevelopmentButtonClick(DevelopmentButton button, std::function<void()> action) {
    const int count = ++_developmentButtonsClickCount[button];
    if (count < TapsNeeded) {
        // Taps 2 to 9 find the timer running and leave it alone, so the window is measured from
        // the first tap and not from the latest.
        if (!timerRunning(button)) {
            _developmentButtonsActivatorCoroutine[button] =
                _runner.StartTask(Timer(button, std::move(action)));
        }
        return;
    }
    if (auto timer = _developmentButtonsActivatorCoroutine.find(button);
        timer != _developmentButtonsActivatorCoroutine.end()) {
        // Left running, the timer would later wipe taps that belong to a new round.
        _runner.StopTask(timer->second);
        _developmentButtonsActivatorCoroutine.erase(timer);
    }
    // Forgotten before the action runs: the action may restart the game.
    Forget(button);
    if (action) {
        action();
    }
}

int DevelopmentTapCounter::taps(DevelopmentButton button) const {
    const auto it = _developmentButtonsClickCount.find(button);
    return it == _developmentButtonsClickCount.end() ? 0 : it->second;
}

bool DevelopmentTapCounter::timerRunning(DevelopmentButton button) const {
    const auto it = _developmentButtonsActivatorCoroutine.find(button);
    return it != _developmentButtonsActivatorCoroutine.end() && it->second.IsRunning();
}

void DevelopmentTapCounter::Forget(DevelopmentButton button) {
    _developmentButtonsClickCount.erase(button);
}

engine::Task DevelopmentTapCounter::Timer(DevelopmentButton button, std::function<void()> action) {
    co_await engine::WaitForSeconds{WindowSeconds};
    // The handle goes first, so the next tap finds no timer and opens a new window.
    _developmentButtonsActivatorCoroutine.erase(button);
    if (taps(button) >= TapsNeeded) {
        Forget(button);
        if (action) {
            action();
        }
    } else {
        Forget(button);
    }
}
