#pragma once

#include "engine/base/Vector2.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"

namespace engine {
class Container;
class SignalBus;
} // namespace engine

// Makes the vertical page snapper on this object follow a list's vertical scrolling, so that an area
// above (or below) the list collapses and opens as the list scrolls. Pages: opened, closed (1) and a
// blocked page that selecting by hand turns into the closed one. A second snapper, when set, overrides
// the link while it sits on the blocked page.
class UIScrollSnapLinker : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler {
public:
    void Construct(engine::Container& container);

    void SetControllerScrollRect(engine::ScrollRect* value) { _controllerScrollRect = value; }
    void SetActivateSize(float value) { _activateSize = value; }
    void SetIsTop(bool value) { _isTop = value; }
    void SetBlockManualPageSelect(int value) { _blockManualPageSelect = value; }
    void SetOpenedPage(int value) { _openedPage = value; }
    void SetStartingScreen(int value) { _startingScreen = value; }
    void SetAntiScrollSnap(engine::ScrollSnap* value) { _antiScrollSnap = value; }
    void SetMaskableGraphic(engine::Graphic* value) { _maskableGraphic = value; }
    void SetSignalBus(engine::SignalBus* bus) { _signalBus = bus; }

    int currentPage() const { return _currentPage; }
    float currentValue() const { return _currentValue; }
    float targetPosition() const { return _targetPosition; }
    bool manualDragEvent() const { return _manualDragEvent; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Measure();
    void UpdateWith(engine::Vector2 listPosition);
    void FreshUpdate();
    void SetPosition(float position);
    void CheckPage();
    void ChangePage(int page, bool setCurrent, bool force);
    void OnPageSelect(int page);
    void OnSelectionChangeEndEvent(int page);
    void OnAntiPageSelect(int page);
    void EndDragByForce();
    bool AntiActive() const;

    engine::Ref<engine::ScrollRect> _controllerScrollRect;
    float _activateSize = 1.0f;
    bool _isTop = true;
    int _blockManualPageSelect = -1;
    int _closedPage = 1;
    int _openedPage = 0;
    int _startingScreen = 0;
    engine::Ref<engine::ScrollSnap> _antiScrollSnap;
    engine::Ref<engine::Graphic> _maskableGraphic;
    engine::SignalBus* _signalBus = nullptr;
    int _currentPage = 1;
    engine::Ref<engine::ScrollSnap> _scrollSnap;
    float _targetPosition = 0.0f;
    bool _manualDragEvent = false;
    engine::Vector2 _currentPosition;
    bool _hasPosition = false;
    float _currentValue = 0.0f;
    float _sizeControllerContainer = 0.0f;
    float _sizeScrollContainer = 0.0f;
    float _sizeCoef = 0.0f;
    bool _unrestricted = false;
    // Update calls left until the heights are measured (one frame after Start); -1 once done.
    int _measureCountdown = -1;
    engine::SignalSubscription _zoomoutSubscription;
    // Goes with the object, also when a scene reset destroys it without OnDestroy.
    engine::Subscription _pauseHook;
    engine::EventSubscription _listMoved;
    engine::EventSubscription _pageChanged;
    engine::EventSubscription _changeStart;
    engine::EventSubscription _changeEnd;
    engine::EventSubscription _antiPageChanged;
};
