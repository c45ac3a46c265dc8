#pragma once

#include "colouring/boosters/IAllInDialog.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollSnap.h"

#include <functional>
#include <memory>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class BackButtonManager;
class UIBlackoutImage;

// The all-in dialog: asks before the "all in" booster fills the whole picture. While its confirm page
// is open the screen is covered, the camera and the booster timers count an open window, and the back
// key declines.
class UIAllInDialog : public engine::Component, public IAllInDialog {
public:
    // One page of the dialog on a page snapper: `openPage` shows it, `closePage` slides it away.
    class Dialog {
    public:
        void Initialize(engine::Component* owner, CoroutineManager* coroutineManager);
        void Open(CoroutineManager* coroutineManager, std::function<void()> okCallback,
                  std::function<void()> cancelCallback);
        void Close();
        // The page is present (its page snapper is set).
        bool Active() const { return static_cast<bool>(_scrollSnap); }
        bool Opened() const;
        // Stops the open task, which runs on the screen's runner (the page is going away).
        void StopTasks() { _openCoroutine.Stop(); }

        // Configuration.
        void SetScrollSnap(engine::ScrollSnap* snap) { _scrollSnap = snap; }
        void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }
        void SetButtons(engine::Button* ok, engine::Button* cancel) {
            _okButton = ok;
            _cancelButton = cancel;
        }
        void SetPages(int openPage, int closePage) {
            _openPage = openPage;
            _closePage = closePage;
        }
        void SetDisableIfClose(bool value) { _disableIfClose = value; }

        engine::Button* okButton() const { return _okButton.Get(); }
        engine::Button* cancelButton() const { return _cancelButton.Get(); }
        engine::ScrollSnap* scrollSnap() const { return _scrollSnap.Get(); }

    private:
        engine::Task FirstFrame();
        engine::Task OpenCoroutine();
        void OnSelectionChangeEnd(int page);
        void EnableWindow();
        void DisableWindow();
        engine::GameObject* PageObject() const;

        engine::Ref<engine::CanvasGroup> _canvasGroup;
        engine::Ref<engine::ScrollSnap> _scrollSnap;
        engine::Ref<engine::Button> _okButton;
        engine::Ref<engine::Button> _cancelButton;
        int _openPage = 0;
        int _closePage = 1;
        bool _disableIfClose = true;
        std::function<void()> _okCallback;
        std::function<void()> _cancelCallback;
        engine::TaskHandle _openCoroutine;
        engine::Ref<CoroutineManager> _coroutineManager;
        bool _opened = false;
        engine::EventSubscription _okSubscription;
        engine::EventSubscription _cancelSubscription;
        engine::EventSubscription _changeEndSubscription;
    };

    // CoroutineManager, BackButtonManager, UIBlackoutImage, SignalBus (all optional).
    void Construct(engine::Container& container);

    // Only the confirm page exists: `confirm` false opens nothing.
    void Open(bool confirm, std::function<void()> rewardCallback,
              std::function<void()> declineCallback) override;
    void Close() override;
    virtual void ConfirmAllIn(std::function<void()> callback);
    virtual void DeclineAllIn(std::function<void()> callback);

    Dialog& confirmDialog() { return _confirmDialog; }
    const void* backObject() const { return _backObject.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct BackObject {};

    void ReleaseScreen();

    Dialog _confirmDialog;
    engine::Ref<CoroutineManager> _coroutineManager;
    BackButtonManager* _backButtonManager = nullptr;
    UIBlackoutImage* _blur = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    std::unique_ptr<BackObject> _backObject = std::make_unique<BackObject>();
};
