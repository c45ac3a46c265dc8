#pragma once

#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gallery/IRateDialog.h"
#include "ui_toolkit/windows/UIScrollSnapBanner.h"

#include <functional>

// The rate-the-app dialog of a screen, a modal window: five stars, the title, the message and the rate,
// remind and decline buttons. It answers every showing exactly once: the pressed button, or Dismissed
// when it is closed otherwise (close button, back key) or ends with its screen. While it lives it is the
// dialog NativePopupManager::ShowRate draws with.
class UIRateDialog : public UIScrollSnapBanner, public IRateDialog {
public:
    ~UIRateDialog() override;

    void ShowRate(const RateDialogTexts& texts, std::function<void(RateAnswer)> answer) override;
    void OnCloseClick() override;
    void Answer(RateAnswer answer);

    bool waiting() const { return static_cast<bool>(_answer); }

    // Configuration (set before the object wakes).
    void SetTexts(engine::Text* title, engine::Text* message, engine::Text* rate, engine::Text* remind,
                  engine::Text* decline) {
        _title = title;
        _message = message;
        _rateText = rate;
        _remindText = remind;
        _declineText = decline;
    }
    void SetButtons(engine::Button* rate, engine::Button* remind, engine::Button* decline) {
        _rateButton = rate;
        _remindButton = remind;
        _declineButton = decline;
    }
    engine::Button* rateButton() const { return _rateButton.Get(); }
    engine::Button* remindButton() const { return _remindButton.Get(); }
    engine::Button* declineButton() const { return _declineButton.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _message;
    engine::Ref<engine::Text> _rateText;
    engine::Ref<engine::Text> _remindText;
    engine::Ref<engine::Text> _declineText;
    engine::Ref<engine::Button> _rateButton;
    engine::Ref<engine::Button> _remindButton;
    engine::Ref<engine::Button> _declineButton;
    std::function<void(RateAnswer)> _answer;
    engine::EventSubscription _rateClick;
    engine::EventSubscription _remindClick;
    engine::EventSubscription _declineClick;
    engine::EventSubscription _closeHook;
};
