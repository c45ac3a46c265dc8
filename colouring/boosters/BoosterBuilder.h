#pragma once

#include "core/enums/GameEnums.h"

namespace engine {
class RectTransform;
}
class UIMagicAllInItem;
class UIMagicCountItem;
class UISymbolsPanel;

// The booster buttons of the colouring screen, built in code. Queue the returned buttons for
// injection before they wake (each builder leaves its root active under an inactive scene build).

// One count button under `parent`: a disc with the kind's icon, the count badge (top right), the "+"
// badge of a rewarded video (bottom right), the unlimited period's timer pill and three cooldown
// charges. A `Hint` kind builds the hint's button.
UIMagicCountItem* BuildMagicCountItem(engine::RectTransform* parent, GameEnums::Symboltems kind);

// The "all in" button under `parent`: a disc with the magic hat; it starts hidden (size zero) and grows
// in when the picture's progress reveals it.
UIMagicAllInItem* BuildMagicAllInItem(engine::RectTransform* parent);

struct BoosterButtons {
    UIMagicCountItem* wand = nullptr;
    UIMagicAllInItem* allIn = nullptr;
    UIMagicCountItem* hint = nullptr;
};

// The wand, "all in" (hidden until revealed) and the hint at the end of the palette strip.
BoosterButtons BuildBoosterButtons(UISymbolsPanel* panel);
