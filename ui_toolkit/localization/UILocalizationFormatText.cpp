/*
 * Lets the base class write the localised text, then reads it back and fills in the arguments,
 * which therefore keep their own letter case.
 */
#include "ui_toolkit/localization/UILocalizationFormatText.h"

#include "core/debug/CompositeFormat.h"

void UILocalizationFormatText::Localize() {
    UILocalizationText::Localize();
    if (!_text || _args.empty()) {
        return;
    }
    std::vector<FormatArgument> args(_args.begin(), _args.end());
    if (std::optional<std::string> formatted = CompositeFormat::TryFormat(_text->text(), args)) {
        _text->SetText(std::move(*formatted));
    }
}
