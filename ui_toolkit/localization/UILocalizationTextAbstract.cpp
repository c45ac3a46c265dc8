/*
 * Shared steps of the text localisers: the case change, and the alignment derived from the one
 * first seen.
 */
#include "ui_toolkit/localization/UILocalizationTextAbstract.h"

#include "core/localization/LocalizationManager.h"
#include "ui_toolkit/localization/TextCase.h"

std::string UILocalizationTextAbstract::ProcessText(const std::string& text, LettersType type) {
    return TextCase::Apply(text, type);
}

void UILocalizationTextAbstract::MirrorAlignment() {
    if (!_text) {
        return;
    }
    // Stored once; reading the alignment again on a later run would return the one set below.
    if (!_baseAlignment) {
        _baseAlignment = _text->alignment();
    }
    _text->SetAlignment(LocalizationManager::GetTextAnchor(*_baseAlignment));
}
