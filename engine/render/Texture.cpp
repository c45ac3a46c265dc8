/*
 * Sizes raw texture data and samples a texture at a UV coordinate. Sample reads the colour pixels
 * when there are any; otherwise it takes the shared ink colour and looks up an alpha for it.
 * Non-finite coordinates are turned away before any conversion to int.
 */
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
    // Block formats go first because BytesPerPixel is 0 for them and the product below would be 0.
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
    // Holding the shared pointer keeps the alpha plane alive for the whole lookup.
    if (const auto alpha = PixelData() ? nullptr : InkAlpha(); alpha && _width > 0 && _height > 0) {
        Color32 ink = InkColour();
        if (!std::isfinite(u) || !std::isfinite(v)) {
            return {};
        }
        const bool repeat = _wrapMode == TextureWrapMode::Repeat;
        if (_filterMode != FilterMode::Point && !repeat) {
            const float a = detail::FetchBilinearAlpha<false>(alpha->data(), _width, _height, u, v).Combine();
            ink.a = static_cast<uint8_t>(std::lround(a < 0 ? 0 : (a > 255 ? 255 : a)));
            return ink;
        }
        if (repeat) {
            // Leaves the fraction, so 2.25 and -0.75 both become 0.25. A tiny negative u can round
            // up to exactly 1, which WrapIndex then takes back to texel 0.
            u -= std::floor(u);
            v -= std::floor(v);
        }
        const int x = detail::WrapIndex(static_cast<int>(std::floor(u * _width)), _width, repeat);
        const int y = detail::WrapIndex(static_cast<int>(std::floor(v * _height)), _height, repeat);
        ink.a = (*alpha)[static_cast<size_t>(y) * _width + x];
        return ink;
    }
    detail::Rgba s = detail::SampleTexels(PixelData(), _width, _height, _wrapMode == TextureWrapMode::Repeat,
                                          _filterMode != FilterMode::Point, u, v);
    auto q = [](float x) {
        return static_cast<uint8_t>(std::lround(x < 0 ? 0 : (x > 255 ? 255 : x)));
    };
    return {q(s.r), q(s.g), q(s.b), q(s.a)};
}

} // namespace engine
