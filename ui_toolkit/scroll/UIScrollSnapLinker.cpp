#include "ui_toolkit/scroll/UIScrollSnapLinker.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/scroll/ScrollSignals.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float ViewHeight(const engine::ScrollRect* scroll) {
    const engine::RectTransform* view = scroll ? scroll->viewport() : nullptr;
    return view ? view->rect().height : 0.0f;
}

} // namespace

void UIScrollSnapLinker::Construct(engine::Container& container) {
    _signalBus = container.Resolve<engine::SignalBus>();
}

void UIScrollSnapLinker::Awake() {
    _scrollSnap = GetComponent<engine::ScrollSnap>();
    if (_signalBus) {
        _zoomoutSubscription = _signalBus->Subscribe<OnSharingZoomoutFinishedSignal>(
            [this](const OnSharingZoomoutFinishedSignal&) { FreshUpdate(); });
    }
    _pauseHook = engine::ApplicationPause::AddHook([this](bool paused) {
        if (!paused) {
            EndDragByForce();
            FreshUpdate();
        }
    });
    _closedPage = 1;
    _currentPage = 1;
}

void UIScrollSnapLinker::OnEnable() {
    engine::ScrollSnap* snap = _scrollSnap.Get();
    if (!snap) {
        return;
    }
    if (engine::ScrollRect* list = _controllerScrollRect.Get()) {
        _listMoved = list->onValueChanged().Subscribe([this](Vector2 position) { UpdateWith(position); });
    }
    _pageChanged = snap->OnSelectionPageChangedEvent().Subscribe([this](int page) { OnPageSelect(page); });
    _changeStart = snap->OnSelectionChangeStartEvent().Subscribe([] {});
    _changeEnd =
        snap->OnSelectionChangeEndEvent().Subscribe([this](int page) { OnSelectionChangeEndEvent(page); });
    snap->SetStartingScreen(_startingScreen);
    if (engine::ScrollSnap* anti = _antiScrollSnap.Get();
        anti && anti->GetGameObject()->activeInHierarchy()) {
        _antiPageChanged =
            anti->OnSelectionPageChangedEvent().Subscribe([this](int page) { OnAntiPageSelect(page); });
    }
}

void UIScrollSnapLinker::OnDisable() {
    _listMoved.Unsubscribe();
    _pageChanged.Unsubscribe();
    _changeStart.Unsubscribe();
    _changeEnd.Unsubscribe();
    _antiPageChanged.Unsubscribe();
}

void UIScrollSnapLinker::Start() {
    _measureCountdown = 1;
}

void UIScrollSnapLinker::Update() {
    if (_measureCountdown < 0) {
        return;
    }
    if (_measureCountdown-- == 0) {
        _measureCountdown = -1;
        Measure();
    }
}

void UIScrollSnapLinker::Measure() {
    engine::ScrollSnap* snap = _scrollSnap.Get();
    _sizeScrollContainer = ViewHeight(snap ? snap->GetComponent<engine::ScrollRect>() : nullptr);
    _sizeControllerContainer = ViewHeight(_controllerScrollRect.Get());
    _sizeCoef = _sizeControllerContainer > 0.0f ? _sizeScrollContainer / _sizeControllerContainer : 0.0f;
    UpdateWith({0.0f, 1.0f});
}

bool UIScrollSnapLinker::AntiActive() const {
    const engine::ScrollSnap* anti = _antiScrollSnap.Get();
    return anti && anti->GetGameObject()->activeInHierarchy();
}

void UIScrollSnapLinker::UpdateWith(Vector2 listPosition) {
    engine::ScrollRect* list = _controllerScrollRect.Get();
    engine::ScrollSnap* snap = _scrollSnap.Get();
    if (!list || !snap) {
        return;
    }
    if (list->movementType() == engine::ScrollRect::MovementType::Unrestricted) {
        if (!_unrestricted) {
            _unrestricted = _currentPage == _blockManualPageSelect;
            ChangePage(_blockManualPageSelect, true, _unrestricted);
        }
        return;
    }
    _unrestricted = false;
    // An unmeasured (or zero-height) scroller view leaves the value where it was rather than dividing by 0.
    if (_sizeScrollContainer <= 0.0f) {
        return;
    }
    const float y = listPosition.y;
    const float ratio = _sizeControllerContainer / _sizeScrollContainer;
    const float v = _isTop ? 0.5f - (1.0f - y) * ratio : y * ratio + 0.5f;
    _currentValue = v;

    if (AntiActive() && _antiScrollSnap->CurrentPage() == _blockManualPageSelect) {
        return;
    }
    if (_hasPosition && (listPosition - _currentPosition).Magnitude() < 0.001f) {
        return;
    }
    if (_manualDragEvent || snap->CurrentPage() == _openedPage) {
        return;
    }
    if (_isTop) {
        if (y > 1.0f) {
            SetPosition(Clamp01(v));
            CheckPage();
        } else {
            CheckPage();
            if (y >= 0.0f) {
                SetPosition(Clamp01(v));
            }
        }
    } else if (y > 1.0f) {
        CheckPage();
    } else if (y < 0.0f) {
        SetPosition(Clamp01(v));
        CheckPage();
    } else {
        CheckPage();
        SetPosition(Clamp01(v));
    }
    _currentPosition = listPosition;
    _hasPosition = true;
}

void UIScrollSnapLinker::FreshUpdate() {
    _hasPosition = false;
    if (engine::ScrollRect* list = _controllerScrollRect.Get()) {
        UpdateWith(list->normalizedPosition());
    }
}

void UIScrollSnapLinker::SetPosition(float position) {
    engine::ScrollSnap* snap = _scrollSnap.Get();
    engine::ScrollRect* own = snap ? snap->GetComponent<engine::ScrollRect>() : nullptr;
    if (!own) {
        return;
    }
    _targetPosition = Clamp01(position);
    if (!snap->smoothing()) {
        snap->SetSmoothing(true);
    }
    own->SetVerticalNormalizedPosition(position);
    // Hold the content where it was put: the snapper's glide would pull it back to its page otherwise.
    if (engine::RectTransform* content = own->content()) {
        snap->SetSmoothingTarget(content->anchoredPosition());
    }
}

void UIScrollSnapLinker::CheckPage() {
    const engine::ScrollSnap* snap = _scrollSnap.Get();
    const int on = snap ? snap->CurrentPage() : -1;
    const float v = _currentValue;
    if (_isTop) {
        if (v >= _activateSize) {
            ChangePage(_openedPage, false, false);
        } else if (v <= 0.0f) {
            ChangePage(_blockManualPageSelect, true, false);
        } else if (on == _blockManualPageSelect) {
            if (v >= 0.5f) {
                ChangePage(_closedPage, true, false);
            }
        } else if (v < 0.5f && on == _openedPage) {
            ChangePage(_closedPage, true, false);
        }
    } else if (v <= _activateSize) {
        ChangePage(_openedPage, false, false);
    } else if (v >= 1.0f) {
        ChangePage(_blockManualPageSelect, true, false);
    } else if (on == _blockManualPageSelect) {
        if (v <= 0.5f) {
            ChangePage(_closedPage, true, false);
        }
    } else if (v > 0.5f && on == _openedPage) {
        ChangePage(_closedPage, true, false);
    }
}

void UIScrollSnapLinker::ChangePage(int page, bool setCurrent, bool force) {
    if (page == _currentPage && !force) {
        return;
    }
    if (setCurrent) {
        _currentPage = page;
    }
    engine::ScrollSnap* snap = _scrollSnap.Get();
    if (snap && (snap->CurrentPage() != page || force)) {
        snap->GoToScreen(page);
    }
}

void UIScrollSnapLinker::OnPageSelect(int page) {
    if (page == _currentPage) {
        return;
    }
    _currentPage = page;
    if (page == _blockManualPageSelect) {
        _manualDragEvent = false;
        ChangePage(_closedPage, false, false);
    } else if (page == _openedPage) {
        _manualDragEvent = true;
    }
}

void UIScrollSnapLinker::OnSelectionChangeEndEvent(int page) {
    _manualDragEvent = false;
    if (page != _openedPage) {
        FreshUpdate();
    }
}

void UIScrollSnapLinker::OnAntiPageSelect(int page) {
    if (page == _blockManualPageSelect) {
        ChangePage(page, true, true);
    } else if (_currentPage == _blockManualPageSelect) {
        FreshUpdate();
    }
}

void UIScrollSnapLinker::OnBeginDrag(engine::PointerEventData&) {
    _manualDragEvent = true;
    if (engine::Graphic* graphic = _maskableGraphic.Get()) {
        graphic->SetEnabled(true);
    }
}

void UIScrollSnapLinker::OnEndDrag(engine::PointerEventData&) {
    const engine::ScrollSnap* snap = _scrollSnap.Get();
    if (!snap || snap->CurrentPage() != _openedPage) {
        _manualDragEvent = false;
    }
    if (engine::Graphic* graphic = _maskableGraphic.Get()) {
        graphic->SetEnabled(false);
    }
}

void UIScrollSnapLinker::EndDragByForce() {
    _manualDragEvent = false;
    if (engine::Graphic* graphic = _maskableGraphic.Get()) {
        graphic->SetEnabled(false);
    }
}
