#pragma once

#include "engine/base/Result.h"

#include <SDL.h>
#include <cstdint>
#include <string>

namespace engine {

class Framebuffer;

// Shows the framebuffer in the window: its RGBA8 pixels go to a streaming texture (remade when the
// size changes) stretched over the window's drawable area. An empty framebuffer shows black.
class SdlPresenter {
public:
    SdlPresenter() = default;
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    Status Open(SDL_Window* window);
    void Close();
    // Shows the framebuffer; a frame the renderer did not draw anew (same frame number) is neither
    // uploaded nor presented, unless the window lost its image (Invalidate).
    void Present(const Framebuffer& framebuffer);
    // The window's image must be shown again (it was exposed).
    void Invalidate() { _stale = true; }
    // The drawable size in pixels (larger than the window's on high-density displays).
    bool OutputSize(int& width, int& height) const;

private:
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    std::uint64_t _uploadedFrame = 0;
    bool _uploaded = false;
    bool _stale = true;
};

} // namespace engine
