#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

namespace engine {
class Container;
class RectTransform;
class SignalBus;
} // namespace engine

// Slides a scroll view's content so that a chosen item lands on a preview position, and back. The
// first instance is kept class-wide, weakly: it ends with its scene and the next one created takes over.
class ScrollRectEnsureVisible : public engine::Component {
public:
    void Construct(engine::Container& container);

    void CenterOnItem(engine::RectTransform* target);
    void ScrollToItem(engine::RectTransform* target);
    void ResetPosition();

    void SetScrollRect(engine::ScrollRect* scrollRect) { mScrollRect = scrollRect; }
    engine::ScrollRect* scrollRect() const { return mScrollRect.Get(); }
    void SetPreviewPivot(engine::RectTransform* pivot) { _previewPivot = pivot; }
    void SetSpeed(float speed) { _speed = speed; }
    void SetSignalBus(engine::SignalBus* bus) { signalBus = bus; }

    static ScrollRectEnsureVisible* instance() { return _instance.Get(); }
    bool sliding() const { return _setNormalizedPositionCoroutine.IsRunning(); }

    // The world point of `target` at (ox, oy) of its rect; the vertical share is scaled by the screen
    // aspect's factor (1 on a 9:16 portrait screen).
    static engine::Vector3 GetWidgetWorldPoint(engine::RectTransform* target, engine::Vector2 offset);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Slide(engine::Vector3 finish, std::function<void()> done);
    void StartSlide(engine::Vector3 finish, std::function<void()> done);
    void StopSlide();

    engine::Ref<engine::ScrollRect> mScrollRect;
    engine::Ref<engine::RectTransform> maskTransform;
    float _speed = 2.0f;
    engine::Vector2 _offset{0.5f, 0.5f};
    engine::Ref<engine::RectTransform> _previewPivot;
    engine::SignalBus* signalBus = nullptr;
    static inline engine::Ref<ScrollRectEnsureVisible> _instance;
    engine::Ref<engine::RectTransform> mScrollTransform;
    engine::Ref<engine::RectTransform> mContent;
    engine::Vector3 _currentPosition;
    engine::ScrollRect::MovementType _currentMovementType = engine::ScrollRect::MovementType::Elastic;
    bool _remembered = false;
    engine::TaskHandle _setNormalizedPositionCoroutine;
};
