#pragma once

#include "ads_analytics/IGdprPlatformView.h"
#include "core/enums/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "ui_toolkit/localization/UILocalizationAbstract.h"
#include "ui_toolkit/localization/UILocalizationPlatformText.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"

#include <string>
#include <vector>

// The consent window of the start scene: a welcome text with links to the privacy policy and the terms,
// the privacy options, and the accept button that settles consent.
class UIGdprWindow : public engine::Component, public IGdprPlatformView {
public:
    static constexpr const char* PrefabName = "UIGdprWindow";
    static constexpr const char* OptionsLink = "options";

    // The window with its visuals, hidden.
    static UIGdprWindow* Create();

    void Configure(engine::Button* acceptWelcomeButton, UILocalizationPlatformText* welcomeText,
                   engine::Button* optionsButton, UICanvasAlphaTween* tweener,
                   std::vector<UILocalizationAbstract*> localizationItems);

    engine::Event<>& OnGdprWindowAccept() override { return _onGdprWindowAccept; }

    void Show();
    void OnAccept();
    void Close();
    // "options" opens the information alert; any other link opens only with http, https or mailto.
    void OpenLink(const std::string& link);

    engine::Button* acceptButton() const { return _acceptWelcomeButton.Get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> _acceptWelcomeButton;
    engine::Ref<UILocalizationPlatformText> _welcomeText;
    engine::Ref<engine::Button> _optionsButton;
    GameEnums::LocalizationKey _optionsTitleKey = GameEnums::LocalizationKey::gdpr_options_heading;
    GameEnums::LocalizationKey _optionsMessageKey = GameEnums::LocalizationKey::gdpr1_text2;
    engine::Ref<UICanvasAlphaTween> _tweener;
    std::vector<engine::Ref<UILocalizationAbstract>> _localizationItems;
    engine::Event<> _onGdprWindowAccept;
    engine::EventSubscription _acceptClick;
    engine::EventSubscription _optionsClick;
    bool _linksSubscribed = false;
};
