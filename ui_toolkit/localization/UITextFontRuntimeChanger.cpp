/*
 * Sets the font once in Awake; a text or font id assigned afterwards has no effect by itself.
 */
#include "ui_toolkit/localization/UITextFontRuntimeChanger.h"

#include "core/fonts/FontsManager.h"
#include "engine/ui/Font.h"

void UITextFontRuntimeChanger::Awake() {
    if (_text) {
        _text->SetFont(FontsManager::Instance().GetFont(_fontId));
    }
}
