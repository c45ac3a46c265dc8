#pragma once

namespace engine {
class RectTransform;
}

class UIZoomingPanel;

// The zoom panel of the colouring screen: a strip at the right edge holding the round "+" and "-"
// buttons, parked off screen and slid in by its position tween. Returns the panel component on a
// new child of `parent`.
UIZoomingPanel* BuildZoomingPanel(engine::RectTransform* parent);
