#pragma once

#include "engine/base/Color32.h"
#include "engine/base/Result.h"

#include <memory>
#include <span>
#include <string>

namespace engine {

// Writes frames of one fixed size into an MP4 file: H.264 when the FFmpeg libraries offer an encoder for
// it, else MPEG-4 Part 2. Frames are 8-bit RGBA in texture order (bottom row first), as the renderer
// reads them back. Not thread-safe; one encoder per file.
class Mp4Encoder {
public:
    Mp4Encoder();
    ~Mp4Encoder();
    Mp4Encoder(const Mp4Encoder&) = delete;
    Mp4Encoder& operator=(const Mp4Encoder&) = delete;

    // Creates the file. Width and height are rounded down to even numbers (the encoders' chroma needs
    // it); frames of the given size are scaled to that.
    Result<bool> Open(const std::string& path, int width, int height, int framesPerSecond);
    // One frame of width x height pixels (the size given to Open).
    Result<bool> AddFrame(std::span<const Color32> pixels);
    // Flushes the encoder and closes the file; the file is complete only after this.
    Result<bool> Finish();

    bool isOpen() const;
    int frameCount() const;
    // "h264" or "mpeg4"; empty before Open.
    std::string codecName() const;

private:
    struct State;
    std::unique_ptr<State> _state;
    std::string _codecName;
};

} // namespace engine
