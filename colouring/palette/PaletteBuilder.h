#pragma once

namespace engine {
class RectTransform;
class Transform;
} // namespace engine
class UINumberSwitcher;
class UISymbolItem;
class UISymbolsPanel;

// The palette's part of the colouring screen's layout, built in code. Queue the returned components
// (and the template item, `UISymbolsPanel::baseSymbolItem()`) for injection before they wake.

// A horizontal scroll strip along the bottom of `parent`, its content laid out in a row, the template
// item (active until it wakes, when it deactivates itself) and the strip's slide tween. Copies of the
// template come from the same factory.
UISymbolsPanel* BuildSymbolsPanel(engine::RectTransform* parent);

// One palette item under `parent`: background, pattern image, number text, progress bar (background
// and fill), pressed background with its colour and size tweens, shadow. The root is created inactive
// when `inactive`.
UISymbolItem* BuildSymbolItem(engine::Transform* parent, bool inactive);

// Keeps the last `width` units of the strip for tools standing beside the colours: the scroll view
// ends before them; returns the reserved rect (a row, centred vertically) or null without a strip.
engine::RectTransform* ReservePaletteEnd(UISymbolsPanel* panel, float width);

// The numbers/patterns switch: a button over a two-page snapper with the switch's tween.
UINumberSwitcher* BuildNumberSwitcher(engine::RectTransform* parent);
