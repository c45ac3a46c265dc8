#pragma once

#include "engine/base/Rect.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A texture with CPU pixels (row 0 at the bottom). The software renderer samples the pixels directly;
// Apply only counts uploads, so a GPU backend can tell when to re-upload. Pixel access outside the
// texture is ignored (set) or follows the wrap mode (get). Destroy releases the pixels: the texture then
// reads as 0 x 0.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    TextureFormat format() const { return _format; }
    bool mipChain() const { return _mipChain; }

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
    Color GetPixelBilinear(float u, float v) const { return Sample(u, v); }
    void SetPixel32(int x, int y, Color32 colour);
    void SetPixel(int x, int y, Color colour) { SetPixel32(x, y, Color32(colour)); }
    std::vector<Color32> GetPixels32() const;
    // False (and nothing changes) when the count is not width x height.
    bool SetPixels32(std::span<const Color32> pixels);
    void Apply() { ++_applyCount; }
    int applyCount() const { return _applyCount; }

    // Resizes and clears to transparent black.
    bool Reinitialize(int width, int height, TextureFormat format);
    bool Reinitialize(int width, int height) { return Reinitialize(width, height, _format); }

    // The pixels in the format's layout (bottom row first); empty for the ETC2 formats (held decoded).
    std::vector<uint8_t> GetRawTextureData() const;
    // False when the size is not exactly RawDataSize(format, width, height); nothing changes then. ETC2
    // data is decoded (Etc2Decoder).
    bool LoadRawTextureData(std::span<const uint8_t> data);
    // Decodes PNG or JPEG and takes its size; the format becomes RGBA32 for PNG with alpha, else RGB24
    // when the texture was RGB24. On bad data returns false and leaves the texture as it was.
    bool LoadImage(std::span<const uint8_t> data);
    // Takes the pixels of an image decoded elsewhere (a worker), as LoadImage would; false for an image
    // whose pixels do not match its size.
    bool LoadDecoded(DecodedImage image);
    std::vector<uint8_t> EncodeToPNG() const;

    // Copies `source` (pixels, lower-left origin) of the active render texture, or of the framebuffer
    // when none is active, to (destX, destY). Parts outside either side are skipped.
    void ReadPixels(const Rect& source, int destX, int destY);

    // Keeps the texture as its one colour and an alpha a texel when every texel has the same colour
    // channels (line art); false, and nothing changes, otherwise. Every method still reads and writes the
    // same pixels; a write makes colour pixels again.
    bool KeepAsInkAndAlpha();

    const Color32* PixelData() const override { return _pixels.empty() ? nullptr : _pixels.data(); }
    std::shared_ptr<const std::vector<uint8_t>> InkAlpha() const override { return _inkAlpha; }
    Color32 InkColour() const override { return _ink; }
    uint64_t pixelsVersion() const override { return (uint64_t(_serial) << 32) | _changes; }

protected:
    void ReleaseResources() override;

private:
    void StoreFormat(Color32& c) const;
    // Called by every method that may change the pixels.
    void PixelsChanged();
    // Colour pixels again from an ink texture, before a write.
    void Unpack();
    std::vector<Color32> Unpacked() const;

    TextureFormat _format = TextureFormat::RGBA32;
    bool _mipChain = false;
    int _applyCount = 0;
    std::vector<Color32> _pixels;
    // Set, with _pixels empty, while the texture is kept as an ink and its alphas.
    std::shared_ptr<const std::vector<uint8_t>> _inkAlpha;
    Color32 _ink;
    uint32_t _serial = 0;
    uint32_t _changes = 0;
};

} // namespace engine
