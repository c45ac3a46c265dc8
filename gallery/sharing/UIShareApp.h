#pragma once

#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "ui_toolkit/tweens/IUITweener.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <string>

class UIBlackoutImage;

// The share-the-app window: its button hands a localised text with the app's link to the share sheet.
class UIShareApp : public UIScrollSnapBanner {
public:
    static constexpr const char* ChooserTitle = "Share link..";

    // The window's services, and UIBlackoutImage (optional).
    void Construct(engine::Container& container) override;

    void OnShareClick();
    // `SharingText` with the remote values named in square brackets filled in.
    static std::string ShareAppText();

    // Configuration (set before the object wakes).
    void SetShareButton(engine::Button* button) { _shareButton = button; }
    void SetBackgroundTweener(IUITweener* tweener) { _backgroundTeener = tweener; }

    engine::Button* shareButton() const { return _shareButton.Get(); }

protected:
    void Awake() override;

private:
    void OnOpen();
    void OnClose();

    engine::Ref<engine::Button> _shareButton;
    engine::Ref<IUITweener> _backgroundTeener;
    UIBlackoutImage* _blur = nullptr;

    engine::EventSubscription _shareClick;
    engine::EventSubscription _openHook;
    engine::EventSubscription _closeHook;
};
