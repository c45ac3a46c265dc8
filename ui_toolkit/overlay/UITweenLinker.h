#pragma once

#include "engine/base/Vector2.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui_toolkit/tweens/UIRectTransformTweenPositition.h"

namespace engine {
class Container;
class SignalBus;
} // namespace engine

// Moves an element (a gallery screen's top panel) out as its list is scrolled: the distance the
// content has travelled from where it started, over the content's height, is the position tween's time
// value. While the result menu is open the element stays fully out.
class UITweenLinker : public engine::Component {
public:
    void Construct(engine::Container& container);

    // Starts following `rect`, the list's scrolled content.
    void Initialize(engine::RectTransform* rect);

    // Configuration.
    void SetScrollRect(engine::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetTweener(UIRectTransformTweenPositition* tweener) { _tweener = tweener; }
    void SetKoef(float koef) { _koef = koef; }
    void SetBottomToTop(bool value) { _bottomToTop = value; }
    void SetCheckSharingWindow(bool value) { _checkSharingWindow = value; }

    float curDistance() const { return _curDistance; }
    engine::Vector2 startPosition() const { return _startPosition; }

protected:
    void Start() override;

private:
    engine::Task TakeStartPositionLater();
    void OnScrollValueChanged();
    void OnShowSharingMenu();
    void OnSharingZoomout();
    engine::Vector2 ContentPosition() const;

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<UIRectTransformTweenPositition> _tweener;
    float _koef = 1.0f;
    bool _bottomToTop = true;
    bool _checkSharingWindow = false;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<engine::RectTransform> _mainRect;
    engine::Vector2 _startPosition;
    float _curDistance = 0.0f;
    bool _sharingOpened = false;
    engine::EventSubscription _scrollSubscription;
    engine::SignalSubscription _showSharingSubscription;
    engine::SignalSubscription _zoomoutSubscription;
};
