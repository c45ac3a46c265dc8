#pragma once

#include "ui_toolkit/localization/UILocalizationTextAbstract.h"

#include <string>

// Shows the text of a text key given as text (not a LocalizationKey member).
class UIDynamicLocalizationText : public UILocalizationTextAbstract {
public:
    void SetKey(std::string key) { _key = std::move(key); }
    void SetAlignment(bool value) { _alignment = value; }

protected:
    void Localize() override;

private:
    std::string _key;
    bool _alignment = true;
};
