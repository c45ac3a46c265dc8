#pragma once

#include "colouring/boosters/UIMagicCountItem.h"

// The hint: finds an open area of the current colour (or of the next unfinished one), zooms the
// camera to it through the palette and spends one unit, but only when an area was found.
class UIMagicHintItem : public UIMagicCountItem {
public:
    using UIActionItem::OnSetSymbol;
    void OnSetSymbol(LayerSymbolItem* symbol) override;

    LayerSymbolItem* oldSymbolItem() const { return _oldSymbolItem.Get(); }

protected:
    void OnFirstFrame() override;

private:
    void UseHint();

    engine::Ref<LayerSymbolItem> _oldSymbolItem;
};
