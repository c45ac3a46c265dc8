#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "ui_toolkit/localization/UILocalizationText.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Container;
class SignalBus;
} // namespace engine
class GameConfig;
class RuntimeGameConfig;

// A localised rich text with links: platform placeholders of the configuration's PlatformLinks are
// replaced, a tapped link is reported to the AddHrefClick handlers, and the laid-out text can be copied
// into a plain text (`_fakeText`). Links are opened only with http, https or mailto: the texts come from
// the server.
class UILocalizationPlatformText : public UILocalizationText, public engine::IPointerClickHandler {
public:
    void Construct(engine::Container& container);

    void SetTextPic(engine::Text* text) { _textPic = text; }
    void SetFakeText(engine::Text* text) { _fakeText = text; }
    void SetOpenUrl(bool value) { _openUrl = value; }
    void SetGameConfig(const GameConfig* config) { _gameConfig = config; }

    // Subscribes to the link clicks of the rich text (the argument is the link's target). Nothing
    // happens without a rich text.
    void AddHrefClick(std::function<void(const std::string&)> action);
    virtual void SetFakeText();

    // The link under the press, when the rich text has one there.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Whether a link target may be handed to the system: http, https or mailto only.
    static bool IsOpenableLink(const std::string& target);

protected:
    void Awake() override;
    void Localize() override;

private:
    engine::Ref<engine::Text> _textPic;
    engine::Ref<engine::Text> _fakeText;
    bool _openUrl = true;
    const GameConfig* _gameConfig = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    engine::Event<const std::string&> _hrefClick;
    std::vector<engine::EventSubscription> _hrefSubscriptions;
};
