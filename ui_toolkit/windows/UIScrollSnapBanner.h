#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollSnap.h"
#include "ui_toolkit/windows/UIBannerManager.h"

// A modal window on a two-page page snapper: page `_openedPage` shows it, page `_closedPage` shows it
// slid away. The open hooks run when the selection reaches the open page, the close hooks as soon as
// it changes to the closed page (by code or by the user's drag); a window that comes to rest closed is
// hidden. Every window starts hidden on its closed page.
class UIScrollSnapBanner : public UIBannerManager {
public:
    void Construct(engine::Container& container) override;

    void OpenBanner() override;
    void CloseBanner() override;

    // The window is open: its open hooks have run and its close hooks have not.
    bool currentStatus() const { return _currentStatus; }

    // Configuration.
    void SetScrollSnap(engine::ScrollSnap* scrollSnap) { _scrollSnap = scrollSnap; }
    void SetPages(int openedPage, int closedPage) {
        _openedPage = openedPage;
        _closedPage = closedPage;
    }
    void SetDisableIfClose(bool value) { _disableIfClose = value; }
    void SetCanvasGroup(engine::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }

protected:
    void Awake() override;
    void Start() override;

    virtual engine::Task FirstFrameRoutine();
    virtual void OnSelectionPageChanged(int page);
    virtual void OnSelectionChangeEnd(int page);
    virtual engine::Task OpenBannerCoroutine();
    virtual void EnableWindow();
    virtual void DisableWindow();

    engine::Ref<engine::ScrollSnap> _scrollSnap;
    int _openedPage = 0;
    int _closedPage = 1;
    bool _disableIfClose = true;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CoroutineManager> _coroutineManager;
    bool _currentStatus = false;

private:
    engine::EventSubscription _pageChangedSubscription;
    engine::EventSubscription _changeEndSubscription;
};
