#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

#include <memory>

class IBannerAds;
class IButtonSound;
class BackButtonManager;

namespace engine {
class Container;
class SignalBus;
} // namespace engine

// The base of every modal window ("banner"): wires its open and close buttons and runs the hooks every
// window shares. While a window is open the ad banner is hidden, the back key closes the window, and
// `ScrollBannerViewSignal` has told the screen about it. Subclasses realise opening and closing.
//
// Subclasses add their own hooks to OnOpenBanner/OnCloseBanner in their creation hook, after calling
// the base's, so the base hooks run first.
class UIBannerManager : public engine::Component {
public:
    ~UIBannerManager() override;

    virtual void Construct(engine::Container& container);

    virtual void OnOpenClick();
    // The close action, also what the back key runs.
    virtual void OnCloseClick();
    virtual void OpenBanner() = 0;
    virtual void CloseBanner() = 0;

    engine::Event<>& OnOpenBanner() { return _onOpenBanner; }
    engine::Event<>& OnCloseBanner() { return _onCloseBanner; }
    // The window's key in the back-key stack.
    const void* backObject() const { return _backObject.get(); }

    // Configuration.
    void SetOpenButton(engine::Button* button) { _openButton = button; }
    void SetCloseButton(engine::Button* button) { _closeButton = button; }
    void SetSendOpenCloseSignal(bool value) { _sendOpenCloseSignal = value; }

protected:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Button> _closeButton;
    bool _sendOpenCloseSignal = true;
    BackButtonManager* _backButtonManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    IBannerAds* _adsManager = nullptr;
    IButtonSound* _buttonSound = nullptr;
    bool _manualClose = false;

private:
    struct BackObject {};

    void OnOpenButton();
    void OnCloseButton();
    void BaseOpenHook();
    void BaseCloseHook();

    std::unique_ptr<BackObject> _backObject = std::make_unique<BackObject>();
    engine::Event<> _onOpenBanner;
    engine::Event<> _onCloseBanner;
    // This window's hide of the ad banner is outstanding.
    bool _hidesBanner = false;
    engine::EventSubscription _openButtonSubscription;
    engine::EventSubscription _closeButtonSubscription;
    engine::EventSubscription _openHookSubscription;
    engine::EventSubscription _closeHookSubscription;
};
