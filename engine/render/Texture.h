#pragma once

#include "engine/base/Color.h"
#include "engine/base/Color32.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// ETC2_RGB and ETC2_RGBA8 are block-compressed (Etc2Decoder): their raw data is blocks, not pixels.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ETC2_RGB = 45, ETC2_RGBA8 = 47 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// Bytes per pixel of a format's raw data; 0 for the block-compressed formats.
int BytesPerPixel(TextureFormat format);
// Bytes of the raw data of a width x height texture in `format`.
std::size_t RawDataSize(TextureFormat format, int width, int height);

// What the rasteriser samples: a width x height grid of RGBA8 pixels, row 0 at the bottom (texture
// coordinates (0, 0) are the lower left corner).
class Texture : public Object {
public:
    int width() const { return _width; }
    int height() const { return _height; }
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) {
        if (mode != _wrapMode) {
            DrawnChanges::Note();
        }
        _wrapMode = mode;
    }
    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) {
        if (mode != _filterMode) {
            DrawnChanges::Note();
        }
        _filterMode = mode;
    }

    // Null once the pixels are released (destroyed), for an empty texture, or for one kept as an ink
    // and its alphas (below).
    virtual const Color32* PixelData() const = 0;
    // A texture whose texels all share one colour (line art) may be kept as that colour and one alpha a
    // texel, a row of the width at a time from the bottom: a quarter of the bytes. Null otherwise.
    virtual std::shared_ptr<const std::vector<uint8_t>> InkAlpha() const { return nullptr; }
    // The shared colour channels of an ink texture (its alpha 255).
    virtual Color32 InkColour() const { return {}; }
    // Changes with every change of the pixels, unique across textures, so what is derived from them can
    // be kept; 0 for a texture that does not track its changes (render targets).
    virtual uint64_t pixelsVersion() const { return 0; }

    // Sampling at texture coordinates, honouring the wrap and filter modes. (0, 0) for no pixels.
    Color32 Sample(float u, float v) const;

protected:
    Texture() = default;
    explicit Texture(std::string name) : Object(std::move(name)) {}

    int _width = 0;
    int _height = 0;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    FilterMode _filterMode = FilterMode::Bilinear;
};

} // namespace engine
