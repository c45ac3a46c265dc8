/*
 * Sends each way a showing can end through Answer, which gives the stored callback away once, so a
 * close event or destruction that follows a button press finds nothing left to answer. Awake makes
 * this the registered dialog, and OnDestroy and the destructor withdraw it.
 */
#include "gallery/sharing/UIRateDialog.h"

#include "engine/base/Log.h"
#include "gallery/NativePopupManager.h"
#include "gallery/sound/AudioManager.h"

UIRateDialog::~UIRateDialog() {
    // Another dialog may have registered since, and its registration must stay.
    if (NativePopupManager::rateDialog() == this) {
        NativePopupManager::SetRateDialog(nullptr);
    }
}

void UIRateDialog::Awake() {
    UIScrollSnapBanner::Awake();
    NativePopupManager::SetRateDialog(this);
    auto wire = [this](engine::Button* button, RateAnswer answer, engine::EventSubscription& subscription) {
        if (button) {
            subscription = button->onClick().Subscribe(this, [this, answer] {
                AudioManager::PlayOneShot(GameEnums::Sounds::Button);
                // Answered before closing: the close hook would otherwise be able to report
                // Dismissed in place of the pressed button.
                Answer(answer);
                CloseBanner();
            });
        }
    };
    wire(_rateButton.Get(), RateAnswer::Rate, _rateClick);
    wire(_remindButton.Get(), RateAnswer::Remind, _remindClick);
    wire(_declineButton.Get(), RateAnswer::Decline, _declineClick);
    // However the window goes (a drag, the scene), a pending showing is answered.
    _closeHook = OnCloseBanner().Subscribe(this, [this] { Answer(RateAnswer::Dismissed); });
}

void UIRateDialog::OnDestroy() {
    Answer(RateAnswer::Dismissed);
    if (NativePopupManager::rateDialog() == this) {
        NativePopupManager::SetRateDialog(nullptr);
    }
    UIScrollSnapBanner::OnDestroy();
}

void UIRateDialog::ShowRate(const RateDialogTexts& texts, std::function<void(RateAnswer)> answer) {
    // A showing still open is answered first: every caller hears back.
    Answer(RateAnswer::Dismissed);
    auto set = [](engine::Text* text, const std::string& value) {
        if (text) {
            text->SetText(value);
        }
    };
    set(_title.Get(), texts.title);
    set(_message.Get(), texts.message);
    set(_rateText.Get(), texts.rate);
    set(_remindText.Get(), texts.remind);
    set(_declineText.Get(), texts.decline);
    _answer = std::move(answer);
    engine::Log::Info("[UIRateDialog] shown");
    OpenBanner();
}

void UIRateDialog::OnCloseClick() {
    Answer(RateAnswer::Dismissed);
    UIScrollSnapBanner::OnCloseClick();
}

void UIRateDialog::Answer(RateAnswer answer) {
    // The member is emptied before the call, so a callback that opens the dialog again can store a
    // new answer without losing it.
    if (auto callback = std::exchange(_answer, nullptr)) {
        callback(answer);
    }
}
