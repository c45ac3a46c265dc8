/*
 * Keeps a row of charges that uses empty and a timer task refills. Decrement takes a charge and
 * starts the task if none runs; the task adds time each frame and calls Increment until the row or
 * the booster's units are filled. Setup and SetImages supply what Reset needs to fill the row.
 */
#include "colouring/boosters/UIMagicItemCooldown.h"

#include "colouring/boosters/UIMagicCountItem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"

#include <limits>

void UIMagicItemCooldown::Setup(UIMagicCountItem* item, float cooldownTime,
                                CoroutineManager* coroutineManager) {
    _item = item;
    _cooldownTime = cooldownTime;
    _coroutineManager = coroutineManager;
}

void UIMagicItemCooldown::OnDestroy() {
    _timerCoroutine.Stop();
}

// Without an item the units set no limit, and counts beyond the int range are cut to its maximum.
int UIMagicItemCooldown::ItemCount() const {
    const UIMagicCountItem* item = _item.Get();
    if (!item) {
        return std::numeric_limits<int>::max();
    }
    const unsigned count = item->CurrentCount();
    return count > static_cast<unsigned>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(count);
}

void UIMagicItemCooldown::Reset() {
    _timerCoroutine.Stop();
    _currentTimer = 0.0f;
    _currentCount = charges();
    UpdateCount();
}

void UIMagicItemCooldown::UpdateCount() {
    const int units = ItemCount();
    for (int i = 0; i < charges(); ++i) {
        // With three charges, two of them ready and one unit left, only the first is drawn full.
        const float value = i < _currentCount && i < units ? 1.0f : 0.0f;
        for (const engine::Ref<IUITweener>& tweener : _images[static_cast<std::size_t>(i)]._tweeners) {
            if (IUITweener* tween = tweener.Get()) {
                tween->OnTween(value);
            }
        }
    }
}

float UIMagicItemCooldown::GetTime() const {
    // With 10 seconds per charge, two of three missing and 4 seconds already run, 16 seconds
    // remain.
    return _cooldownTime * static_cast<float>(charges() - _currentCount) - _currentTimer;
}

void UIMagicItemCooldown::Decrement() {
    if (_currentCount <= 0) {
        return;
    }
    --_currentCount;
    UpdateCount();
    // A running task is left alone, because a new one would set the timer to zero and lose the
    // progress made.
    if (!_timerCoroutine.IsRunning()) {
        _timerCoroutine =
            _coroutineManager ? _coroutineManager->StartTask(TimerCoroutine()) : StartTask(TimerCoroutine());
    }
}

void UIMagicItemCooldown::Increment() {
    // Never above the number of charges: the recharge task only adds below it.
    if (_cooldownTime > 0.0f && _currentCount < charges()) {
        ++_currentCount;
    }
    UpdateCount();
}

engine::Task UIMagicItemCooldown::TimerCoroutine() {
    engine::Ref<UIMagicItemCooldown> self(this);
    _currentTimer = 0.0f;
    const auto full = [this] {
        return _currentCount >= charges() || _currentCount >= ItemCount();
    };
    while (!full()) {
        co_await engine::NextFrame{};
        // The component may have been destroyed during the wait, so this check comes before any
        // member is touched.
        if (!self) {
            co_return;
        }
        if (full()) {
            break;
        }
        _currentTimer += engine::Time::deltaTime();
        if (_currentTimer >= _cooldownTime) {
            Increment();
            // The surplus carries over: at 10.2 of 10 seconds, the next charge starts with 0.2.
            _currentTimer -= _cooldownTime;
        }
    }
    _timerCoroutine = {};
}
