#pragma once

#include <vector>

class LayerSymbolItem;

// The palette strip as the picture sees it: rebuilt from the picture's palette when a picture
// restarts. The screen's palette panel implements it.
class ISymbolsPanel {
public:
    virtual ~ISymbolsPanel() = default;
    virtual void SetSymbols(const std::vector<LayerSymbolItem*>& symbols) = 0;
};
