#include "engine/render/Texture.h"

#include "engine/render/TextureSampler.h"

#include <cmath>

namespace engine {

int BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
        return 1;
    case TextureFormat::RGB24:
        return 3;
    case TextureFormat::RGBA32:
        return 4;
    }
    return 4;
}

Color32 Texture::Sample(float u, float v) const {
    detail::Rgba s = detail::SampleTexels(PixelData(), _width, _height, _wrapMode == TextureWrapMode::Repeat,
                                          _filterMode != FilterMode::Point, u, v);
    auto q = [](float x) {
        return static_cast<uint8_t>(std::lround(x < 0 ? 0 : (x > 255 ? 255 : x)));
    };
    return {q(s.r), q(s.g), q(s.b), q(s.a)};
}

} // namespace engine
