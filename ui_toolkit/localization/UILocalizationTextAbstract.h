#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "ui_toolkit/localization/LettersType.h"
#include "ui_toolkit/localization/UILocalizationAbstract.h"

#include <optional>
#include <string>

// A localising component that fills a text.
class UILocalizationTextAbstract : public UILocalizationAbstract {
public:
    void SetText(engine::Text* text) { _text = text; }
    engine::Text* Text() const { return _text.Get(); }
    void SetType(LettersType type) { _type = type; }

    virtual std::string ProcessText(const std::string& text, LettersType type);

protected:
    // Sets the text's alignment to the current language's form of the alignment it had when this
    // component first touched it, so localising again never mirrors back.
    void MirrorAlignment();

    engine::Ref<engine::Text> _text;
    LettersType _type = LettersType::NORMAL;

private:
    std::optional<engine::TextAnchor> _baseAlignment;
};
