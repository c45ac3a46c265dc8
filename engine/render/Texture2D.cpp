/*
 * Holds a texture's pixels on the CPU in one of two forms, RGBA colour pixels or a single ink
 * colour with one alpha per texel. Readers accept either form, while writers first note the change
 * and then unpack to colour pixels or replace them outright. Each stored colour is fitted to the
 * texture's format, so channels the format lacks hold fixed values. The change count moves even
 * when a write is then refused, which costs users of the version a needless rebuild but never a
 * stale result.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Etc2Decoder.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureSampler.h"
#include "engine/scene/DrawnChanges.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
bool ValidSize(int width, int height) {
    // The sides are checked before the area, and the product is taken in 64 bits so it cannot
    // overflow an int.
    return width > 0 && height > 0 && width <= ImageCodec::MaxSide && height <= ImageCodec::MaxSide &&
           int64_t(width) * height <= ImageCodec::MaxPixels;
}
} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture("Texture2D"), _format(format), _mipChain(mipChain) {
    // With a refused size the object still exists, but stays 0 x 0 without pixels.
    Reinitialize(width, height, format);
}

void Texture2D::PixelsChanged() {
    // A serial per texture in the high half keeps versions unique across textures; setting pixels one
    // by one costs no atomic operation.
    if (_serial == 0) {
        static std::atomic<uint32_t> serials{0};
        // The first serial handed out is 1, which leaves 0 to mean that this texture has none yet.
        // Serial 3 after five changes gives the version (3 << 32) | 5.
        _serial = ++serials;
    }
    ++_changes;
    DrawnChanges::Note();
}

// Fills in what the format cannot hold: the RGB formats become opaque, and Alpha8 becomes white
// with its alpha kept. A colour (10, 20, 30, 40) is stored as (10, 20, 30, 255) in RGB24 and as
// (255, 255, 255, 40) in Alpha8.
void Texture2D::StoreFormat(Color32& c) const {
    if (_format == TextureFormat::RGB24 || _format == TextureFormat::ETC2_RGB) {
        c.a = 255;
    } else if (_format == TextureFormat::Alpha8) {
        c = Color32(255, 255, 255, c.a);
    }
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    PixelsChanged();
    if (!IsAlive() || !ValidSize(width, height)) {
        return false;
    }
    _width = width;
    _height = height;
    _format = format;
    Color32 clear;
    // Runs after _format is set, so the fill suits the new format: an RGB24 texture starts opaque.
    StoreFormat(clear);
    _inkAlpha.reset();
    _pixels.assign(static_cast<size_t>(width) * height, clear);
    return true;
}

bool Texture2D::KeepAsInkAndAlpha() {
    // Also the answer for a texture already held as ink, whose _pixels is empty.
    if (_pixels.empty()) {
        return false;
    }
    const Color32 first = _pixels.front();
    // One pass: the alphas are taken while the colour channels are checked.
    auto alpha = std::make_shared<std::vector<uint8_t>>(_pixels.size());
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Color32 c = _pixels[i];
        if (c.r != first.r || c.g != first.g || c.b != first.b) {
            // No member has been touched yet, so giving up here leaves the colour pixels as they
            // were.
            return false;
        }
        (*alpha)[i] = c.a;
    }
    // The same pixels, held otherwise: what was derived from the colour pixels is made again.
    PixelsChanged();
    _ink = Color32(first.r, first.g, first.b, 255);
    _inkAlpha = std::move(alpha);
    // Swapping with a temporary frees the memory, which clear() alone would not. The empty vector
    // also makes PixelData return null, the sign for Sample to ask for the ink.
    std::vector<Color32>().swap(_pixels);
    return true;
}

std::vector<Color32> Texture2D::Unpacked() const {
    if (!_inkAlpha) {
        return _pixels;
    }
    std::vector<Color32> pixels(_inkAlpha->size(), _ink);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i].a = (*_inkAlpha)[i];
    }
    return pixels;
}

void Texture2D::Unpack() {
    if (_inkAlpha) {
        _pixels = Unpacked();
        // Drops this texture's reference alone; whoever still holds the pointer from InkAlpha
        // keeps reading the old alphas.
        _inkAlpha.reset();
    }
}

std::vector<Color32> Texture2D::GetPixels32() const {
    return Unpacked();
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // Must come before WrapIndex, which in repeat mode would divide by a zero width.
    if (_pixels.empty() && !_inkAlpha) {
        return {};
    }
    const bool repeat = _wrapMode == TextureWrapMode::Repeat;
    // With a width of 4, x = -1 reads column 3 when repeating and column 0 when clamped.
    x = detail::WrapIndex(x, _width, repeat);
    y = detail::WrapIndex(y, _height, repeat);
    const size_t at = static_cast<size_t>(y) * _width + x;
    if (_inkAlpha) {
        return Color32(_ink.r, _ink.g, _ink.b, (*_inkAlpha)[at]);
    }
    return _pixels[at];
}

void Texture2D::SetPixel32(int x, int y, Color32 colour) {
    PixelsChanged();
    // Has to precede the check below, since an ink texture's empty _pixels would look like a
    // texture with nothing to write to. An out-of-range write therefore still ends the ink form.
    Unpack();
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) {
        return;
    }
    StoreFormat(colour);
    _pixels[static_cast<size_t>(y) * _width + x] = colour;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    PixelsChanged();
    // The size comparison needs the colour pixels back, as _pixels is empty in ink form.
    Unpack();
    if (pixels.size() != _pixels.size() || _pixels.empty()) {
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
    for (Color32& c : _pixels) {
        StoreFormat(c);
    }
    return true;
}

std::vector<uint8_t> Texture2D::GetRawTextureData() const {
    if (Etc2Decoder::IsEtc2(_format)) {
        // Held decoded, and there is no encoder: no raw form to give back.
        return {};
    }
    const int bpp = BytesPerPixel(_format);
    const std::vector<Color32> unpacked = _inkAlpha ? Unpacked() : std::vector<Color32>();
    // Binds to the temporary copy for an ink texture and straight to _pixels otherwise, so the
    // usual case copies nothing.
    const std::vector<Color32>& pixels = _inkAlpha ? unpacked : _pixels;
    std::vector<uint8_t> out(pixels.size() * bpp);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Color32& c = pixels[i];
        // Pixels are packed without row padding: in RGB24, pixel 5 starts at byte 15.
        uint8_t* p = out.data() + i * bpp;
        if (_format == TextureFormat::Alpha8) {
            p[0] = c.a;
        } else {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            if (bpp == 4) {
                p[3] = c.a;
            }
        }
    }
    return out;
}

bool Texture2D::LoadRawTextureData(std::span<const uint8_t> data) {
    PixelsChanged();
    Unpack();
    if (Etc2Decoder::IsEtc2(_format)) {
        return !_pixels.empty() && Etc2Decoder::Decode(_format, _width, _height, data, _pixels);
    }
    const int bpp = BytesPerPixel(_format);
    // The match is exact, so a 2 x 2 RGB24 texture takes 12 bytes and refuses 11 or 13.
    if (_pixels.empty() || data.size() != _pixels.size() * bpp) {
        return false;
    }
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const uint8_t* p = data.data() + i * bpp;
        if (_format == TextureFormat::Alpha8) {
            _pixels[i] = Color32(255, 255, 255, p[0]);
        } else {
            _pixels[i] = Color32(p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
        }
    }
    return true;
}

bool Texture2D::LoadImage(std::span<const uint8_t> data) {
    PixelsChanged();
    if (!IsAlive()) {
        return false;
    }
    std::optional<DecodedImage> image = ImageCodec::Decode(data);
    // LoadDecoded notes the change a second time. That does no harm, because the version only has
    // to differ.
    return image && LoadDecoded(std::move(*image));
}

bool Texture2D::LoadDecoded(DecodedImage image) {
    PixelsChanged();
    if (!IsAlive() || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
        return false;
    }
    _width = image.width;
    _height = image.height;
    if (image.hasAlpha) {
        _format = TextureFormat::RGBA32;
    } else if (_format != TextureFormat::RGB24) {
        _format = TextureFormat::RGBA32;
    }
    // The old ink is dropped, not unpacked, because all of its pixels are replaced.
    _inkAlpha.reset();
    _pixels = std::move(image.pixels);
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (_inkAlpha) {
        return ImageCodec::EncodePng(_width, _height, Unpacked(), _format != TextureFormat::RGB24);
    }
    return ImageCodec::EncodePng(_width, _height, _pixels, _format != TextureFormat::RGB24);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    PixelsChanged();
    Unpack();
    if (_pixels.empty()) {
        return;
    }
    RenderTexture* target = RenderTexture::active();
    const Framebuffer& screen = Framebuffer::Main();
    const int srcWidth = target ? target->width() : screen.Width();
    const int srcHeight = target ? target->height() : screen.Height();
    // Both sources hand out a bare pointer, and null means there is nothing to copy.
    const Color32* srcPixels = target ? target->PixelData() : screen.Pixels();
    if (!srcPixels) {
        return;
    }
    // The origin is floored but the size is rounded: x = 2.7 with width 9.6 copies ten columns
    // from column 2.
    const int x0 = static_cast<int>(std::floor(source.x));
    const int y0 = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(std::lround(source.width));
    const int h = static_cast<int>(std::lround(source.height));
    for (int row = 0; row < h; ++row) {
        const int sy = y0 + row;
        const int dy = destY + row;
        // Rows and columns are tested one at a time, so the overlap still lands in place. A source
        // x of -2 with destX 0 leaves columns 0 and 1 alone and fills from column 2.
        if (sy < 0 || sy >= srcHeight || dy < 0 || dy >= _height) {
            continue;
        }
        // The framebuffer keeps its top row first.
        const int srcRow = target ? sy : srcHeight - 1 - sy;
        for (int col = 0; col < w; ++col) {
            const int sx = x0 + col;
            const int dx = destX + col;
            if (sx < 0 || sx >= srcWidth || dx < 0 || dx >= _width) {
                continue;
            }
            Color32 c = srcPixels[static_cast<size_t>(srcRow) * srcWidth + sx];
            StoreFormat(c);
            _pixels[static_cast<size_t>(dy) * _width + dx] = c;
        }
    }
}

void Texture2D::ReleaseResources() {
    // Noted on release too, so anything derived from the pixels is seen to be out of date.
    PixelsChanged();
    _inkAlpha.reset();
    _pixels.clear();
    _pixels.shrink_to_fit();
    // The size goes with the pixels, so code that tests for a zero width or height, such as
    // Sprite::textureUvRect, recognises a destroyed texture.
    _width = 0;
    _height = 0;
}

} // namespace engine
