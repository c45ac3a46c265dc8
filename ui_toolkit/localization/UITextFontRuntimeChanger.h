#pragma once

#include "core/enums/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

// Gives its text the configured font of `_fontId` when it is created; without an entry the text keeps
// no font of the table.
class UITextFontRuntimeChanger : public engine::Component {
public:
    void SetText(engine::Text* text) { _text = text; }
    void SetFontId(GameEnums::Fonts id) { _fontId = id; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _text;
    GameEnums::Fonts _fontId = GameEnums::Fonts::NORMAL;
};
