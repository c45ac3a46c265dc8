#pragma once

#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "ui_toolkit/tweens/IUITweener.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <functional>

class RuntimeGameConfig;
class UIBlackoutImage;

// The window that tells the player a picture is coloured in hard mode. When hard mode comes from the
// picture rather than the player's setting it offers to colour this picture normally. The picture's
// set-up waits for it: the callback passed to Open runs once, when the window closes.
class UIHardModeInfo : public UIScrollSnapBanner {
public:
    // The window's services, UIBlackoutImage and RuntimeGameConfig (the store's own without one).
    void Construct(engine::Container& container) override;

    void Open(std::function<void()> callback);
    void OnSkipImageButtonClick();
    // The close button and the back key: the window is not shown again.
    void OnCloseClick() override;

    // Configuration (set before the object wakes).
    void SetSkipImageButton(engine::Button* button) { _skipImageButton = button; }
    void SetBackgroundTweener(IUITweener* tweener) { _backgroundTeener = tweener; }

    engine::Button* skipImageButton() const { return _skipImageButton.Get(); }
    int openCount() const { return _openCount; }

protected:
    void Awake() override;

private:
    RuntimeGameConfig& Runtime();
    void OnOpen();
    void OnClose();

    engine::Ref<engine::Button> _skipImageButton;
    engine::Ref<IUITweener> _backgroundTeener;
    UIBlackoutImage* _blur = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    std::function<void()> _callback;
    int _openCount = 0;

    engine::EventSubscription _skipClick;
    engine::EventSubscription _openHook;
    engine::EventSubscription _closeHook;
};
