#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "ui_toolkit/tweens/IUITweener.h"

#include <vector>

class UIMagicCountItem;

// The recharging charges of a booster: each use spends one, one comes back every `cooldownTime`
// seconds, and never more charges are shown full than the booster has units.
class UIMagicItemCooldown : public engine::Component {
public:
    // One charge's look: full at time value 1, empty at 0.
    struct Item {
        std::vector<engine::Ref<IUITweener>> _tweeners;
    };

    void SetImages(std::vector<Item> images) { _images = std::move(images); }
    void Setup(UIMagicCountItem* item, float cooldownTime, CoroutineManager* coroutineManager);

    void Reset();
    void UpdateCount();
    bool CanUse() const { return _currentCount > 0; }
    // Seconds until every charge is back.
    float GetTime() const;
    void Decrement();
    void Increment();

    int currentCount() const { return _currentCount; }
    float currentTimer() const { return _currentTimer; }
    float cooldownTime() const { return _cooldownTime; }
    bool recharging() const { return _timerCoroutine.IsRunning(); }
    int charges() const { return static_cast<int>(_images.size()); }

protected:
    void OnDestroy() override;

private:
    engine::Task TimerCoroutine();
    int ItemCount() const;

    std::vector<Item> _images;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::TaskHandle _timerCoroutine;
    engine::Ref<UIMagicCountItem> _item;
    int _currentCount = 0;
    float _cooldownTime = 0.0f;
    float _currentTimer = 0.0f;
};
