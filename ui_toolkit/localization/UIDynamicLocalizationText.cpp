/*
 * Looks up a string key, applies the letter case, writes the result into the text and then mirrors
 * its alignment if that is enabled.
 */
#include "ui_toolkit/localization/UIDynamicLocalizationText.h"

#include "core/localization/LocalizationManager.h"

void UIDynamicLocalizationText::Localize() {
    if (!_text) {
        return;
    }
    _text->SetText(ProcessText(LocalizationManager::GetValue(_key), _type));
    if (_alignment) {
        MirrorAlignment();
    }
}
