#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Graphic.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"

namespace engine {
class Container;
}

// The dimming overlay of a screen, shared by its windows. Two counts: full activations (the overlay
// fades in, blocks touches and switches multi-touch off while on) and image-only holds (the graphic
// is shown at once, nothing else changes). The overlay fades out when the last full activation goes
// and hides its graphic once no hold needs it either.
class UIBlackoutImage : public engine::Component {
public:
    void Construct(engine::Container& container);

    void Activate();
    void Deactivate();
    void ActivateOnlyRaw();
    // Releases one hold. With `force` every hold goes at once.
    void DeactivateOnlyRaw(bool force);
    void SetStatus(bool activate);

    // Configuration.
    void SetRawImage(engine::Graphic* graphic) { _rawImage = graphic; }
    void SetRawImageTweener(UIImageColorTween* tweener) { _rawImageTweener = tweener; }
    // Seconds the colour takes to reach its end; the fade itself always lasts one second.
    void SetTime(float seconds) { _time = seconds; }
    void SetLimits(float minValue, float maxValue) {
        _minValue = minValue;
        _maxValue = maxValue;
    }

    int countActivates() const { return _countActivates; }
    int countActivatesOnlyRaw() const { return _countActivatesOnlyRaw; }
    // A full activation is in effect (still true while fading out).
    bool overlayEnabled() const { return _enabled; }
    bool fading() const { return _currentCoroutine.IsRunning(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task SetStatusCoroutine(bool activate, float finish);
    void ApplyEndState(bool activate);

    // The fade runs one second of elapsed time, whatever `_time` is.
    static constexpr float FadeBound = 1.0f;

    engine::Ref<engine::Graphic> _rawImage;
    engine::Ref<UIImageColorTween> _rawImageTweener;
    float _time = 1.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::TaskHandle _currentCoroutine;
    float _currentValue = 0.0f;
    float _currentTime = 0.0f;
    int _countActivates = 0;
    int _countActivatesOnlyRaw = 0;
    bool _enabled = false;
    bool _multiTouchEnabled = false;
};
