#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"

// On tablets enlarges a pattern's tiling once (texture rect size times `_scaleFactor`, position kept).
class FixRawImagePatternForTable : public engine::Component {
public:
    void SetRawImage(engine::RawImage* image) { _rawImage = image; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

protected:
    void Start() override;

private:
    engine::Ref<engine::RawImage> _rawImage;
    float _scaleFactor = 1.5f;
};
