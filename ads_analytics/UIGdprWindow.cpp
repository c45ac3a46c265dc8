/*
 * Shows the consent window, routes its links and announces the acceptance. Configure wires the
 * parts and has to run before Show, which activates the objects, refreshes the texts and starts
 * the fade. The accept button leads to OnAccept, which raises the event the consent controller
 * listens to and then hides the window.
 */
#include "ads_analytics/UIGdprWindow.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/localization/LocalizationManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/services/NativeAlertService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_toolkit/localization/UILocalizationAbstract.h"
#include "ui_toolkit/localization/UILocalizationPlatformText.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"

void UIGdprWindow::Configure(engine::Button* acceptWelcomeButton, UILocalizationPlatformText* welcomeText,
                             engine::Button* optionsButton, UICanvasAlphaTween* tweener,
                             std::vector<UILocalizationAbstract*> localizationItems) {
    _acceptWelcomeButton = acceptWelcomeButton;
    _welcomeText = welcomeText;
    _optionsButton = optionsButton;
    _tweener = tweener;
    _localizationItems.clear();
    for (UILocalizationAbstract* item : localizationItems) {
        _localizationItems.emplace_back(item);
    }
    if (acceptWelcomeButton) {
        _acceptClick = acceptWelcomeButton->onClick().Subscribe(this, [this] { OnAccept(); });
    }
    if (optionsButton) {
        _optionsClick = optionsButton->onClick().Subscribe(this, [this] { OpenLink(OptionsLink); });
    }
    // Starts the group invisible, so that the first Show fades in from zero.
    if (tweener && tweener->target()) {
        tweener->target()->SetAlpha(0.0f);
    }
}

void UIGdprWindow::Start() {
    AnalyticsManager::Instance().AppGDPRShown();
}

void UIGdprWindow::Show() {
    GetGameObject()->SetActive(true);
    if (UICanvasAlphaTween* tweener = _tweener.Get()) {
        tweener->GetGameObject()->SetActive(true);
    }
    // Done at every Show, before the fade starts, so the texts are refreshed each time the window
    // opens.
    for (const auto& item : _localizationItems) {
        if (UILocalizationAbstract* localized = item.Get()) {
            localized->ForceLocalize();
        }
    }
    if (UICanvasAlphaTween* tweener = _tweener.Get()) {
        tweener->Play(true, nullptr);
    }
    // The flag lets a repeated Show pass without adding a second handler, which would handle one
    // click twice.
    if (UILocalizationPlatformText* welcome = _welcomeText.Get(); welcome && !_linksSubscribed) {
        _linksSubscribed = true;
        welcome->AddHrefClick([this](const std::string& link) { OpenLink(link); });
    }
}

void UIGdprWindow::OpenLink(const std::string& link) {
    // Tested first because this word is an internal command without a scheme, used by the options
    // button and open to links in the text.
    if (link == OptionsLink) {
        engine::NativeAlertService::Shared().Show(
            LocalizationManager::GetLocalLocalizationValue(_optionsTitleKey),
            LocalizationManager::GetLocalLocalizationValue(_optionsMessageKey),
            {{LocalizationManager::GetLocalLocalizationValue(GameEnums::LocalizationKey::Ok), nullptr}});
        return;
    }
    if (link.empty()) {
        return;
    }
    if (!UILocalizationPlatformText::IsOpenableLink(link)) {
        engine::Log::Warning("[UIGdprWindow] link not opened: " + link);
        return;
    }
    engine::Application::OpenURL(link);
}

void UIGdprWindow::OnAccept() {
    AnalyticsManager::LogOnboardingGDPRAccept();
    // Listeners run while the window is still active; it is hidden only after they return.
    _onGdprWindowAccept.Invoke();
    Close();
}

void UIGdprWindow::Close() {
    // The object is deactivated, not destroyed, so Show can bring it back.
    GetGameObject()->SetActive(false);
}
