#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui_toolkit/tweens/IUITweener.h"

// The picture list's back button: it fades out while the list is scrolled down and back in when the
// player scrolls up or the list is near its top.
class UIAdvancedBackButton : public engine::Component {
public:
    void SetButton(engine::Button* button) { _button = button; }
    void SetScrollRect(engine::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }
    void SetTweener(IUITweener* tweener) { _tweener = tweener; }

    // The button's click; the list screen subscribes to it.
    engine::Event<>& onClick() { return _button ? _button->onClick() : _noButton; }
    // `rect0`'s world y is the start line; `rect2` is the item tracked against it.
    void Initialize(engine::RectTransform* rect0, engine::RectTransform* rect2);

    // One scroll-position change (normalised position).
    void OnScroll(engine::Vector2 position);

private:
    void Activate(bool show);
    engine::Task ShowHide(bool show);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<IUITweener> _tweener;
    engine::TaskHandle _showHideCoroutine;
    engine::Vector2 _currentPosition{1.0f, 1.0f};
    engine::Ref<engine::RectTransform> _rect;
    float _startPosition = 0.0f;
    engine::EventSubscription _scrollSubscription;
    engine::Event<> _noButton;
};
