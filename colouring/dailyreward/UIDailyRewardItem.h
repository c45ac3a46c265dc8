#pragma once

#include "core/enums/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the daily-reward window: the picture of one booster kind and the amount granted.
class UIDailyRewardItem : public engine::Component {
public:
    GameEnums::Symboltems Symbol() const { return _symbol; }
    // Shows "+<count>".
    void SetCount(std::uint32_t count);

    // Configuration.
    void SetSymbol(GameEnums::Symboltems symbol) { _symbol = symbol; }
    void SetItemImage(engine::Image* image) { _itemImage = image; }
    void SetCountText(engine::Text* text) { _countText = text; }

    engine::Text* countText() const { return _countText.Get(); }

private:
    GameEnums::Symboltems _symbol = GameEnums::Symboltems::MagicWand;
    engine::Ref<engine::Image> _itemImage;
    engine::Ref<engine::Text> _countText;
};
