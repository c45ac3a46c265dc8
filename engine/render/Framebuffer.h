#pragma once

#include "engine/base/Color32.h"

#include <cstdint>
#include <vector>

namespace engine {

// The screen image the renderer draws into and the window backend presents: RGBA8, row 0 at the top,
// `Width() * 4` bytes per row. Its size follows Screen; the renderer resizes it before drawing a frame.
class Framebuffer {
public:
    static Framebuffer& Main();

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Reallocates only when the size changes; new pixels are opaque black.
    void Resize(int width, int height);
    void Clear(Color32 colour);

    uint8_t* Data() { return reinterpret_cast<uint8_t*>(_pixels.data()); }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(_pixels.data()); }
    size_t SizeBytes() const { return _pixels.size() * 4; }
    Color32* Pixels() { return _pixels.data(); }
    const Color32* Pixels() const { return _pixels.data(); }
    // Row 0 is the top row; y here counts from the top.
    Color32 GetPixel(int x, int y) const;
    int Pitch() const { return _width * 4; }

    // Counts finished frames, so a presenter can skip an unchanged image.
    uint64_t FrameNumber() const { return _frameNumber; }
    void MarkFrameDone() { ++_frameNumber; }

private:
    int _width = 0;
    int _height = 0;
    uint64_t _frameNumber = 0;
    std::vector<Color32> _pixels;
};

} // namespace engine
