#pragma once

#include "engine/base/Color32.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSurface.h"

#include <algorithm>
#include <chrono>

// The floor a frame is measured against: writing every pixel of the main framebuffer at `width` x
// `height` once, in milliseconds (the best of a few hundred writes). Leaves the framebuffer that size.
inline double StreamingWriteMs(int width, int height) {
    engine::Framebuffer& framebuffer = engine::Framebuffer::Main();
    framebuffer.Resize(width, height);
    const engine::RenderSurface surface = engine::RenderSurface::Of(framebuffer);
    double best = 1e9;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine::Rasterizer::Fill(surface, {0, 0, width, height}, engine::Color32(255, 255, 255, 255));
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The goal of a frame while panning or zooming: within ten times the streaming write, and under 4 ms
// at 1080 x 1920 and 8 ms at 1600 x 2560.
inline double FrameGoalMs(int width, int height, double streamingMs) {
    const double limit = width * height > 1080 * 1920 ? 8.0 : 4.0;
    return std::min(limit, 10.0 * streamingMs);
}
