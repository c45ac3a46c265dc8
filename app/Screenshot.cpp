/*
 * Copies the main framebuffer into a buffer with its rows in reverse order, encodes that as a PNG
 * and writes it out. When nothing has been drawn it still writes an image, black and of the
 * screen's size. FinishRun ignores the result, so a failed screenshot shows in the log and not in
 * the exit code.
 */
#include "app/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/ImageCodec.h"

#include <algorithm>
#include <vector>

bool SaveScreenshot(const std::string& path) {
    const engine::Framebuffer& framebuffer = engine::Framebuffer::Main();
    int width = framebuffer.Width();
    int height = framebuffer.Height();
    // Also guards the copy loop: after the fallback, width and height are the screen's, and the
    // framebuffer has no such pixels to read.
    const bool drawn = width > 0 && height > 0;
    if (!drawn) {
        // Nothing has rendered: the window shows black at the screen's size, and so does the image.
        width = engine::Screen::width();
        height = engine::Screen::height();
        engine::Log::Warning("Nothing has been drawn yet: the screenshot is black");
    }
    if (width <= 0 || height <= 0) {
        engine::Log::Error("No screenshot: the screen has no size");
        return false;
    }
    // Starts as opaque black, which is what remains when nothing was drawn.
    std::vector<engine::Color32> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                          engine::Color32(0, 0, 0, 255));
    // The framebuffer keeps its top row first; the encoder takes the bottom row first.
    for (int y = 0; drawn && y < height; ++y) {
        // With a height of 4, y = 0 takes framebuffer row 3 and y = 3 takes row 0.
        const engine::Color32* row = framebuffer.Pixels() + static_cast<std::size_t>(height - 1 - y) * width;
        std::copy_n(row, width, bottomUp.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(width, height, bottomUp, true);
    // An empty result from the encoder counts as a failure, and then no file is written.
    if (png.empty() || !engine::Files::WriteAllBytes(path, png)) {
        engine::Log::Error("The screenshot could not be written to " + path);
        return false;
    }
    engine::Log::Info("Screenshot written: " + path);
    return true;
}
