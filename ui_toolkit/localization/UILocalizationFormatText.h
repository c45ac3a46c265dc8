#pragma once

#include "ui_toolkit/localization/UILocalizationText.h"

#include <string>
#include <vector>

// A localised text with "{0}", "{1}" ... replaced by its arguments. Texts come from the server, so a
// malformed format (a stray brace, a missing argument) shows the text unformatted instead of failing.
class UILocalizationFormatText : public UILocalizationText {
public:
    void SetArgs(std::vector<std::string> args) { _args = std::move(args); }

protected:
    void Localize() override;

private:
    std::vector<std::string> _args;
};
