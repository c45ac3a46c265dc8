#include "engine/render/Texture.h"

#include "engine/render/Etc2Decoder.h"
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
    case TextureFormat::ETC2_RGB:
    case TextureFormat::ETC2_RGBA8:
        return 0;
    }
    return 4;
}

std::size_t RawDataSize(TextureFormat format, int width, int height) {
    if (Etc2Decoder::IsEtc2(format)) {
        return Etc2Decoder::DataSize(format, width, height);
    }
    if (width <= 0 || height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
           static_cast<std::size_t>(BytesPerPixel(format));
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
