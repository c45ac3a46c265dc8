#pragma once

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskRunner.h"

#include <cstdint>
#include <functional>
#include <map>

// The hidden tap targets of the settings screen: ten taps within three seconds of the first run the
// target's action. Fewer taps are forgotten when the three seconds are over. The timers run on the
// counter's own runner and end with it.
class DevelopmentTapCounter {
public:
    enum class DevelopmentButton : std::uint8_t { DEBUG_MODE = 0, CLEAR_CACHE = 1 };

    static constexpr int TapsNeeded = 10;
    static constexpr float WindowSeconds = 3.0f;

    void OnDevelopmentButtonClick(DevelopmentButton button, std::function<void()> action);

    int taps(DevelopmentButton button) const;
    bool timerRunning(DevelopmentButton button) const;

private:
    engine::Task Timer(DevelopmentButton button, std::function<void()> action);
    void Forget(DevelopmentButton button);

    std::map<DevelopmentButton, int> _developmentButtonsClickCount;
    std::map<DevelopmentButton, engine::TaskHandle> _developmentButtonsActivatorCoroutine;
    engine::TaskRunner _runner;
};
