#pragma once

#include "ui_toolkit/localization/UILocalizationTextAbstract.h"

// Mirrors the alignment of its text for right-to-left languages; the text itself is not touched.
class UILocalizationFont : public UILocalizationTextAbstract {
public:
    void SetAlignment(bool value) { _alignment = value; }

protected:
    void Localize() override {
        if (_alignment) {
            MirrorAlignment();
        }
    }

private:
    bool _alignment = true;
};
