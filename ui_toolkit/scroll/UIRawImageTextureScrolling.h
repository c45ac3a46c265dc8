#pragma once

#include "engine/base/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"

// Moves a raw image's texture offset by `_speed` per second (the offset is not wrapped; the texture
// repeats).
class UIRawImageTextureScrolling : public engine::Component {
public:
    void SetImage(engine::RawImage* image) { _image = image; }
    void SetSpeed(engine::Vector2 speed) { _speed = speed; }

protected:
    void Update() override;

private:
    engine::Ref<engine::RawImage> _image;
    engine::Vector2 _speed;
    engine::Vector2 _texoffset;
};
