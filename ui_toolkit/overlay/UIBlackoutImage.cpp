/*
 * Turns counted requests from several callers into one fade of a shared image. The first
 * activation and the last release go through SetStatus, which replaces a running fade with a new
 * coroutine; ApplyEndState then settles visibility and touch blocking. Image-only holds bypass the
 * fade and only keep the graphic shown.
 */
#include "ui_toolkit/overlay/UIBlackoutImage.h"

#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"

#include <algorithm>

void UIBlackoutImage::Construct(engine::Container& container) {
    _coroutineManager = container.Resolve<CoroutineManager>();
}

void UIBlackoutImage::Start() {
    // Remembered so that a fade switches multi-touch only where it was on at start.
    _multiTouchEnabled = engine::Input::multiTouchEnabled();
}

void UIBlackoutImage::OnDestroy() {
    // The fade runs on the screen's runner, which may outlive the overlay.
    _currentCoroutine.Stop();
    _currentCoroutine = {};
}

void UIBlackoutImage::Activate() {
    const int before = _countActivates++;
    if (before == 0 || !_enabled) {
        SetStatus(true);
    }
}

void UIBlackoutImage::Deactivate() {
    // A surplus release is ignored, so the count never drops below zero.
    if (_countActivates <= 0 || !_enabled) {
        return;
    }
    if (--_countActivates == 0) {
        SetStatus(false);
    }
}

void UIBlackoutImage::ActivateOnlyRaw() {
    ++_countActivatesOnlyRaw;
    if (engine::Graphic* graphic = _rawImage.Get()) {
        graphic->SetEnabled(true);
    }
}

void UIBlackoutImage::DeactivateOnlyRaw(bool force) {
    if (force) {
        _countActivatesOnlyRaw = 0;
    } else if (_countActivatesOnlyRaw > 0) {
        --_countActivatesOnlyRaw;
    } else {
        return;
    }
    engine::Graphic* graphic = _rawImage.Get();
    // While a full activation or its fade-out is in effect, the graphic stays; ApplyEndState hides
    // it later.
    if (_countActivatesOnlyRaw == 0 && !_enabled && graphic) {
        graphic->SetEnabled(false);
    }
}

void UIBlackoutImage::SetStatus(bool activate) {
    engine::Graphic* graphic = _rawImage.Get();
    if (!graphic) {
        return;
    }
    _currentCoroutine.Stop();
    _currentCoroutine = {};
    // A fade-out leaves the flag set until ApplyEndState clears it.
    _enabled = _enabled || activate;
    if (_countActivatesOnlyRaw == 0) {
        graphic->SetRaycastTarget(activate);
    }
    if (activate) {
        graphic->SetEnabled(true);
    }
    const float finish = activate ? _maxValue : _minValue;
    CoroutineManager* runner = _coroutineManager.Get();
    // Without a runner there is no fade: the end state and the final colour are applied at once.
    if (!runner) {
        ApplyEndState(activate);
        if (UIImageColorTween* tweener = _rawImageTweener.Get()) {
            tweener->OnTween(finish);
        }
        return;
    }
    _currentCoroutine = runner->StartTask(SetStatusCoroutine(activate, finish));
}

engine::Task UIBlackoutImage::SetStatusCoroutine(bool activate, float finish) {
    engine::Ref<UIBlackoutImage> self(this);
    // The fade starts from the opposite end: a finish of 1 starts at 0.
    _currentValue = 1.0f - std::clamp(finish, 0.0f, 1.0f);
    _currentTime = 0.0f;
    while (_currentTime <= FadeBound) {
        _currentTime += engine::Time::deltaTime();
        // With `_time` 0.5, the colour is halfway after 0.25 s and holds its end value from 0.5 s
        // on.
        const float factor = _time > 0.0f ? std::clamp(_currentTime / _time, 0.0f, 1.0f) : 1.0f;
        if (UIImageColorTween* tweener = _rawImageTweener.Get()) {
            tweener->OnTween(_currentValue + (finish - _currentValue) * factor);
        }
        co_await engine::NextFrame{};
        // The overlay may have been destroyed during the wait, so no member is touched before this
        // check.
        if (!self) {
            co_return;
        }
    }
    ApplyEndState(activate);
    if (_multiTouchEnabled) {
        engine::Input::SetMultiTouchEnabled(!_enabled);
    }
    _currentCoroutine = {};
}

void UIBlackoutImage::ApplyEndState(bool activate) {
    _enabled = activate;
    engine::Graphic* graphic = _rawImage.Get();
    if (!graphic) {
        return;
    }
    // An image-only hold taken meanwhile still needs the graphic after a fade-out.
    graphic->SetEnabled(activate || _countActivatesOnlyRaw > 0);
    graphic->SetRaycastTarget(activate);
}
