#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/Time.h"
#include "ui_toolkit/tweens/IUITweener.h"

#include <algorithm>

// Moves one property of `TObj` from the value it had when the tween was set up towards a finish value,
// along a speed curve, over `_time` seconds. A run starts where the property is now, so a run that is
// interrupted and reversed goes back only the part of the way it came.
//
// Configure the tween (target, curve, time, finish value...) before its object wakes: in a template's
// factory or on an inactive object. A tween that wakes without a target disables itself.
template <class TObj, class TValue>
class UITweener : public IUITweener {
public:
    void InitializeValues(bool force) override {
        if (_initialized && !force) {
            return;
        }
        if (!_obj) {
            return;
        }
        _startValue = GetCurrentValue();
        _currentStartValue = _startValue;
        _currentFinishValue = CheckFinishValue(_finishValue);
        _initialized = true;
    }

    void Play(bool forward, CoroutineManager* coroutineManager) override {
        InitializeValues(false);
        _coroutineManager = coroutineManager;
        _currentTimeValue = GetTimeValue();
        StartTween(forward, forward ? 1.0f : 0.0f);
    }
    // Play(true) would silently pick Play(float); the runner must be named, null included.
    void Play(bool) = delete;
    // Runs towards the time value `time`, on the runner of the last Play.
    virtual void Play(float time) {
        InitializeValues(false);
        _currentTimeValue = GetTimeValue();
        StartTween(_currentTimeValue < time, time);
    }

    void Stop(bool reset) override {
        InitializeValues(false);
        if (Active()) {
            _currentCoroutine.Stop();
            _currentCoroutine = {};
        }
        if (reset) {
            Reset();
        }
    }

    void Reset() override {
        InitializeValues(false);
        _currentTimeValue = 0.0f;
        OnTween(0.0f);
    }

    void OnTween(float value) override {
        InitializeValues(false);
        if (_obj) {
            OnTweenObj(value);
        }
    }

    bool Active() const override { return _currentCoroutine.IsRunning(); }

    // Stops a run and makes the property's present value the new start value.
    virtual void SetFinishValue(TValue value) {
        Stop(false);
        _finishValue = value;
        InitializeValues(true);
    }
    virtual TValue GetFinishValue() const { return _finishValue; }

    // The time value of the run: 0 at the start value, 1 at the finish value.
    float Value() const { return _currentTimeValue; }

    // Configuration.
    TObj* target() const { return _obj.Get(); }
    void SetTarget(TObj* obj) { _obj = obj; }
    void SetStartOnAwake(bool value) { _startOnAwake = value; }
    const engine::AnimationCurve& speedCurve() const { return _speedCurve; }
    void SetSpeedCurve(engine::AnimationCurve curve) { _speedCurve = std::move(curve); }
    float duration() const { return _time; }
    void SetDuration(float seconds) { _time = seconds; }
    // The finish value before the tween wakes; at run time use SetFinishValue.
    void SetConfiguredFinishValue(TValue value) { _finishValue = value; }
    void SetLoop(bool value) { _loop = value; }
    void SetUnclamped(bool value) { _unclamped = value; }
    void SetDelay(float seconds) { _delay = seconds; }
    TValue startValue() const { return _startValue; }

protected:
    void Awake() override {
        if (!_obj) {
            SetEnabled(false);
            return;
        }
        InitializeValues(true);
    }

    virtual TValue CheckFinishValue(TValue finishValue) { return finishValue; }

    void Start() override {
        if (_startOnAwake) {
            Play(true, nullptr);
        }
    }

    void OnDisable() override {
        if (Active()) {
            Stop(true);
        }
    }

    // A run on a shared runner must not outlive the tween it writes through.
    void OnDestroy() override {
        if (Active()) {
            _currentCoroutine.Stop();
            _currentCoroutine = {};
        }
    }

    virtual void NormalizeTime(float& time) { time = std::clamp(time, 0.0f, 1.0f); }

    virtual void StartTween(bool forward, float finishTime) {
        Stop(false);
        if (CoroutineManager* runner = _coroutineManager.Get()) {
            _currentCoroutine = runner->StartTask(TweenCoroutine(forward, finishTime));
        } else if (GetGameObject()->activeInHierarchy()) {
            _currentCoroutine = StartTask(TweenCoroutine(forward, finishTime));
        }
    }

    virtual engine::Task TweenCoroutine(bool forward, float finishTime) {
        engine::Ref<UITweener> self(this);
        if (_delay > DelayThreshold) {
            co_await engine::WaitForSeconds{_delay};
            if (!self) {
                co_return;
            }
        }
        while (true) {
            const float step = StepSize();
            if (step < 0.0f) {
                // No duration: the run lands on its finish in one step.
                _currentTimeValue = finishTime;
                OnTween(_currentTimeValue);
            } else {
                _currentTimeValue += forward ? step : -step;
                OnTween(_currentTimeValue);
                const bool passed = forward ? _currentTimeValue > finishTime : _currentTimeValue < finishTime;
                if (!passed) {
                    co_await engine::NextFrame{};
                    if (!self) {
                        co_return;
                    }
                    continue;
                }
            }
            if (!_loop) {
                co_return;
            }
            const float wrap = std::max(step, 0.0f);
            _currentTimeValue = forward ? wrap : 1.0f - wrap;
            if (_delay > DelayThreshold) {
                co_await engine::WaitForSeconds{_delay};
                if (!self) {
                    co_return;
                }
            }
            co_await engine::NextFrame{};
            if (!self) {
                co_return;
            }
        }
    }

    virtual TValue GetValue(float time) = 0;
    virtual float GetTimeValue() = 0;
    virtual TValue GetCurrentValue() = 0;
    virtual void OnTweenObj(float time) = 0;

    // The speed curve at `time`, clamped to 0..1 when asked.
    float Progress(float time, bool clamp) const {
        const float c = _speedCurve.Evaluate(time);
        return clamp ? std::clamp(c, 0.0f, 1.0f) : c;
    }
    // 1 - distance to the finish / distance from start to finish; `_time` when start and finish meet.
    float TimeValueFromDistances(float toFinish, float whole) const {
        if (!(whole > MinDistance)) {
            return _time;
        }
        return 1.0f - toFinish / whole;
    }

    engine::Ref<TObj> _obj;
    bool _startOnAwake = false;
    engine::AnimationCurve _speedCurve;
    float _time = 1.0f;
    TValue _finishValue{};
    bool _loop = false;
    bool _unclamped = false;
    float _delay = 0.0f;
    bool _initialized = false;
    float _currentTimeValue = 0.0f;
    engine::TaskHandle _currentCoroutine;
    TValue _startValue{};
    TValue _currentStartValue{};
    TValue _currentFinishValue{};
    engine::Ref<CoroutineManager> _coroutineManager;

private:
    static constexpr float DelayThreshold = 0.001f;
    static constexpr float MinDistance = 1e-6f;

    // This frame's share of a full run; negative when the tween has no duration.
    float StepSize() const {
        if (!(_time > 0.0f)) {
            return -1.0f;
        }
        return engine::Time::deltaTime() / _time;
    }
};
