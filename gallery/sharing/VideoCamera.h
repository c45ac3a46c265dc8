#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {
class Texture2D;
}

// The camera the replay video is filmed with: disabled until a recording asks for it. It frames what
// the capture camera frames (the picture, square); the watermark, when asked for, is stamped into each
// frame instead of being drawn by an interface canvas the camera would not see.
class VideoCamera : public engine::Component {
public:
    static constexpr float DefaultVideoOrthographicSize = 13.0f;

    engine::Ref<engine::Camera> Camera;

    // A recording of width x height, with or without the watermark: the camera is enabled.
    void SetVideoOrthographicSize(int width, int height, bool watermark);
    // Back to idle: camera disabled, no watermark.
    void SetDefaultOrthographicSize();

    bool watermarkShown() const { return _watermarkShown; }
    void SetWatermark(std::shared_ptr<const engine::Texture2D> watermark) {
        _watermark = std::move(watermark);
    }
    const engine::Texture2D* watermark() const { return _watermarkShown ? _watermark.get() : nullptr; }
    void SetVideoOrthographicSizeValue(float size) { _videoOrthographicSize = size; }

protected:
    void Start() override;

private:
    std::shared_ptr<const engine::Texture2D> _watermark;
    bool _watermarkShown = false;
    float _videoOrthographicSize = DefaultVideoOrthographicSize;
};
