/*
 * Fetches the text of the key, applies the letter case, optionally resolves tokens and writes the
 * result before mirroring the alignment.
 */
#include "ui_toolkit/localization/UILocalizationText.h"

#include "core/localization/LocalizationManager.h"

void UILocalizationText::Localize() {
    std::string text = LocalizationManager::GetLocalLocalizationValue(_key);
    text = ProcessText(text, _type);
    // Runs after the case change, so inserted values are not converted.
    if (_checkConfig) {
        text = LocalizationManager::ProcessResult(text);
    }
    if (!_text) {
        return;
    }
    _text->SetText(std::move(text));
    if (_alignment) {
        MirrorAlignment();
    }
}
