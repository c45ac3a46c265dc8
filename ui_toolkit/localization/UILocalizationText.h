#pragma once

#include "core/enums/GameEnums.h"
#include "ui_toolkit/localization/UILocalizationTextAbstract.h"

// Shows the text of a LocalizationKey in the current language, in the chosen case, with remote-value
// tokens replaced when `_checkConfig`, and its alignment mirrored for right-to-left languages.
class UILocalizationText : public UILocalizationTextAbstract {
public:
    void ChangeKey(GameEnums::LocalizationKey key) {
        _key = key;
        Localize();
    }
    void SetKey(GameEnums::LocalizationKey key) { _key = key; }
    void SetAlignment(bool value) { _alignment = value; }
    void SetCheckConfig(bool value) { _checkConfig = value; }

protected:
    void Localize() override;

    GameEnums::LocalizationKey _key{};
    bool _alignment = true;
    bool _checkConfig = false;
};
