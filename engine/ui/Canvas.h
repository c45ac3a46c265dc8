#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class RectTransform;

// The root of a UI tree drawn over the screen. Its RectTransform covers the screen: size = screen
// pixels / scaleFactor, scaled by scaleFactor, so its world space is screen pixels (origin bottom
// left). A CanvasScaler on the same object sets the scale factor. Canvases nested in another canvas
// draw as part of it.
class Canvas : public Component {
public:
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value) { _sortingOrder = value; }
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value);
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Fits the root rect to the screen (the layout pass does it every frame).
    void UpdateRootRect();

    // Root canvases that are active and enabled, lowest sorting order first (ties: enabling order).
    static std::vector<Canvas*> ActiveRootCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
};

} // namespace engine
