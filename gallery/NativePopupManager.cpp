/*
 * Shows localised alerts through engine::NativeAlertService and asks the rate-the-app question.
 * The ShowPopup overloads form a chain: the single-button form builds a key list, the key form
 * looks the texts up, and the string form makes the native buttons and shows the alert. ShowRate
 * uses the registered IRateDialog or else a native alert; both routes end in OnRateAnswer, which
 * stores, logs and clears the show flag. The registered dialog is one pointer shared by all
 * managers. The preloader is only a timer task held by its handle, and starts only if Construct
 * found a CoroutineManager.
 */
#include "gallery/NativePopupManager.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/prefs/UserPrefsManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/services/NativeAlertService.h"
#include "engine/tasks/Awaitables.h"

#include <memory>

void NativePopupManager::ShowPopup(GameEnums::LocalizationKey title, GameEnums::LocalizationKey text,
                                   GameEnums::LocalizationKey buttonText, Action buttonCallback,
                                   Action dismissCallback) {
    // With no callback the list stays empty and buttonText is unused; the empty list travels down
    // the chain to the string form, which adds the Ok button.
    KeyButtons buttons;
    if (buttonCallback) {
        buttons.emplace_back(buttonText, std::move(buttonCallback));
    }
    ShowPopup(title, text, buttons, std::move(dismissCallback));
}

void NativePopupManager::ShowPopup(GameEnums::LocalizationKey title, GameEnums::LocalizationKey text,
                                   const KeyButtons& callbacks, Action dismissCallback) {
    Buttons buttons;
    for (const auto& [key, action] : callbacks) {
        buttons.Set(LocalizationManager::GetValue(key), action);
    }
    // Passes localize as false because title, text and captions are already looked up here; true
    // would take the finished texts for key names and look them up again.
    ShowPopup(LocalizationManager::GetValue(title), LocalizationManager::GetValue(text), false, buttons,
              std::move(dismissCallback));
}

void NativePopupManager::ShowPopup(const std::string& title, const std::string& text, bool localize,
                                   const Buttons& callbacks, Action dismissCallback) {
    auto look = [localize](const std::string& value) {
        return localize ? LocalizationManager::GetValue(std::string_view(value)) : value;
    };
    std::vector<engine::NativeAlertService::Button> buttons;
    for (const auto& [caption, action] : callbacks) {
        buttons.push_back({look(caption), action});
    }
    if (buttons.empty()) {
        // An alert always has a way to close it.
        buttons.push_back({LocalizationManager::GetValue(GameEnums::LocalizationKey::Ok), {}});
    }
    engine::NativeAlertService::Shared().Show(look(title), look(text), std::move(buttons),
                                              std::move(dismissCallback));
}

namespace {

// Not owned: a registered dialog has to be replaced by null through SetRateDialog before it is
// destroyed, since ShowRate calls through this pointer.
IRateDialog* g_rateDialog = nullptr;

std::string RateAnswerName(RateAnswer answer) {
    switch (answer) {
    case RateAnswer::Rate:
        return "rate_us";
    case RateAnswer::Remind:
        return "remind";
    case RateAnswer::Decline:
        return "declined";
    case RateAnswer::Dismissed:
        return "dismissed";
    }
    // Reached only by a value outside the enum, which is then logged as a dismissal.
    return "dismissed";
}

// A negative time skips the wait and the task simply ends; zero still goes through WaitForSeconds.
engine::Task PreloaderTimer(float time) {
    if (time >= 0.0f) {
        co_await engine::WaitForSeconds{time};
    }
}

} // namespace

void NativePopupManager::Construct(engine::Container& container) {
    _gameConfig = container.TryResolve<GameConfig>();
    _coroutineManager = container.TryResolve<CoroutineManager>();
}

void NativePopupManager::SetRateDialog(IRateDialog* dialog) {
    g_rateDialog = dialog;
}

IRateDialog* NativePopupManager::rateDialog() {
    return g_rateDialog;
}

void NativePopupManager::ShowRate() {
    DebugManager::Log("Show rate us");
    RateDialogTexts texts;
    texts.title = LocalizationManager::GetValue(GameEnums::LocalizationKey::rate_us_title);
    texts.message = LocalizationManager::GetValue(GameEnums::LocalizationKey::rate_us_message);
    texts.rate = LocalizationManager::GetValue(GameEnums::LocalizationKey::rate_us_ok_button);
    texts.decline = LocalizationManager::GetValue(GameEnums::LocalizationKey::rate_us_decline_button);
    texts.remind = LocalizationManager::GetValue(GameEnums::LocalizationKey::rate_us_remind_button);
    const std::string storeLink = StoreLinkPrefix + (_gameConfig ? _gameConfig->AndroidUrlId : std::string());
    // Whatever draws the dialog, only its first answer counts.
    auto answered = std::make_shared<bool>(false);
    // The link and the flag are captured by value because the answer may come after ShowRate has
    // returned; the manager itself must still exist by then. All copies of this lambda share one
    // flag through the shared_ptr, so Rate followed by Dismissed acts on Rate alone. The flag is
    // set before the link opens, so an answer arriving during that call is ignored too.
    auto answer = [this, storeLink, answered](RateAnswer value) {
        if (*answered) {
            return;
        }
        *answered = true;
        if (value == RateAnswer::Rate) {
            engine::Application::OpenURL(storeLink);
        }
        OnRateAnswer(value);
    };
    // Logged before the dialog is chosen, so both routes count as shown.
    AnalyticsManager::LogRateUsShown();
    AnalyticsManager::LogCustomRateReviewAction();
    if (IRateDialog* dialog = g_rateDialog) {
        dialog->ShowRate(texts, answer);
        return;
    }
    std::vector<engine::NativeAlertService::Button> buttons = {
        {texts.rate,
         [answer] {
             answer(RateAnswer::Rate);
         }},
        {texts.remind,
         [answer] {
             answer(RateAnswer::Remind);
         }},
        {texts.decline,
         [answer] {
             answer(RateAnswer::Decline);
         }},
    };
    engine::NativeAlertService::Shared().Show(texts.title, texts.message, std::move(buttons),
                                              [answer] { answer(RateAnswer::Dismissed); });
}

// Remind and Dismissed leave disable_rateus untouched, while all four answers are logged and clear
// RateUsShow. A second call repeats its effects; the one-answer rule is kept by the lambda in
// ShowRate.
void NativePopupManager::OnRateAnswer(RateAnswer answer) {
    if (answer == RateAnswer::Rate || answer == RateAnswer::Decline) {
        UserPrefsManager::SetBoolean(GameEnums::UserPrefsKeys::disable_rateus, true, true);
    }
    AnalyticsManager::LogRateUs(RateAnswerName(answer));
    RuntimeGameConfig::RateUsShow = false;
}

void NativePopupManager::ShowPreloader(float time) {
    HidePreloader();
    if (_coroutineManager) {
        _showPreloaderCoroutine = _coroutineManager->StartTask(PreloaderTimer(time));
    }
}

void NativePopupManager::HidePreloader() {
    // A timer that has already ended needs no stop; its handle is just cleared below.
    if (_showPreloaderCoroutine.IsRunning() && _coroutineManager) {
        _coroutineManager->StopTask(_showPreloaderCoroutine);
    }
    _showPreloaderCoroutine = {};
}
