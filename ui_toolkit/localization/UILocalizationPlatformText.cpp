/*
 * Extends the localised text with platform links and link clicks. Localize lets the base class
 * write the text, swaps in the configured links and finally refreshes the plain copy. A click
 * travels from OnPointerClick through the `_hrefClick` event to the handlers, one of which, added
 * in Awake, opens the link.
 */
#include "ui_toolkit/localization/UILocalizationPlatformText.h"

#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichText.h"

#include <string_view>

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search string matches at every position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    // The search resumes behind the inserted text, so a replacement containing the search string
    // is not replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

void UILocalizationPlatformText::Construct(engine::Container& container) {
    _gameConfig = container.Resolve<GameConfig>();
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

// The rich text and the open flag must be set before this runs: AddHrefClick drops the handler
// without a rich text, and the flag is not read again later.
void UILocalizationPlatformText::Awake() {
    if (_openUrl) {
        AddHrefClick([](const std::string& target) {
            if (IsOpenableLink(target)) {
                engine::Application::OpenURL(target);
            } else {
                engine::Log::Warning("UILocalizationPlatformText: link not opened: " + target);
            }
        });
    }
}

bool UILocalizationPlatformText::IsOpenableLink(const std::string& target) {
    // A target without a scheme is refused as well.
    const std::optional<std::string> scheme = engine::UrlOpener::SchemeOf(target);
    return scheme && (*scheme == "http" || *scheme == "https" || *scheme == "mailto");
}

void UILocalizationPlatformText::AddHrefClick(std::function<void(const std::string&)> action) {
    if (!_textPic || !action) {
        return;
    }
    // Every call adds one more handler; none is replaced, and the subscriptions are kept with the
    // component.
    _hrefSubscriptions.push_back(_hrefClick.Subscribe(std::move(action)));
}

void UILocalizationPlatformText::OnPointerClick(engine::PointerEventData& eventData) {
    if (!_textPic) {
        return;
    }
    if (std::optional<std::string> target = _textPic->FindLink(eventData.position)) {
        _hrefClick.Invoke(*target);
    }
}

void UILocalizationPlatformText::Localize() {
    UILocalizationText::Localize();
    if (_text) {
        std::string text = _text->text();
        if (_gameConfig) {
            // The placeholders are searched in the text as the base class left it, after the case
            // change, so `Text` has to match that form. Entries apply in list order, and a later
            // one also sees what an earlier one inserted.
            for (const LinkModel& link : _gameConfig->PlatformLinks) {
                if (!link.Text.empty() && text.find(link.Text) != std::string::npos) {
                    ReplaceAll(text, link.Text, link.Android);
                }
            }
        }
        _text->SetText(std::move(text));
    }
    // The rich text lays its link areas out again from its new text on the next layout; forcing the
    // layout now keeps the copied plain text in step.
    if (_textPic) {
        (void)_textPic->GetLayout();
    }
    // Comes last because it copies from the rich text, which must already be up to date.
    SetFakeText();
}

void UILocalizationPlatformText::SetFakeText() {
    // The copy is optional; without either text there is nothing to do.
    if (!_fakeText || !_textPic) {
        return;
    }
    // The rich text's output: its text with the markup resolved.
    const engine::RichText parsed = engine::RichText::Parse(_textPic->text(), _textPic->supportRichText());
    _fakeText->SetText(engine::Utf8::Encode(parsed.codepoints));
    _fakeText->SetFont(_textPic->font());
    _fakeText->SetFontSize(_textPic->fontSize());
    _fakeText->SetAlignment(_textPic->alignment());
    _fakeText->SetSupportRichText(_textPic->supportRichText());
    _fakeText->SetHorizontalOverflow(_textPic->horizontalOverflow());
    _fakeText->SetVerticalOverflow(_textPic->verticalOverflow());
}
