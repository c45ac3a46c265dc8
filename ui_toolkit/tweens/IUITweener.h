#pragma once

#include "engine/scene/Component.h"

class CoroutineManager;

// A component that animates one property of one target. Screens hold their tweens through this
// interface and drive them; a tween knows nothing of the screen that owns it.
class IUITweener : public engine::Component {
public:
    // Takes the start value from the property and the finish value from the configuration; with
    // `force` false only the first time. Every operation below does it first.
    virtual void InitializeValues(bool force) = 0;
    // Runs towards the finish (`forward`) or back towards the start, on `coroutineManager`, or on the
    // tween itself when it is null (then only while the tween's object is active).
    virtual void Play(bool forward, CoroutineManager* coroutineManager) = 0;
    // Ends a running run; with `reset` the property goes back to the start value.
    virtual void Stop(bool reset) = 0;
    // The property at the start value, without a run.
    virtual void Reset() = 0;
    // Writes the property for a time value now, without touching the run.
    virtual void OnTween(float value) = 0;
    // A run is in progress.
    virtual bool Active() const = 0;
};
