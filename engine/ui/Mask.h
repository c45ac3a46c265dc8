#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips its descendants to its rect (the rectangle of its graphic; shapes other than rectangles are
// not cut). showMaskGraphic false hides the graphic on the mask's object, which still takes hits.
class Mask : public Component {
public:
    bool showMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }

private:
    bool _showMaskGraphic = true;
};

} // namespace engine
