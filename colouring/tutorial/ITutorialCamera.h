#pragma once

// What the tutorial needs of the colouring screen's camera: the zoom coefficient (camera size over its
// largest size, 1 fully zoomed out), its smallest value, and the automatic zoom-out it plays itself.
class ITutorialCamera {
public:
    virtual ~ITutorialCamera() = default;

    virtual float ZoomCoef() const = 0;
    virtual void SetZoomCoef(float value) = 0;
    virtual float MinZoomCoef() const = 0;
    // Animates out to `zoomCoef`, centred on the picture.
    virtual void AnimateOut(float zoomCoef) = 0;
};
