#include "engine/backend/sdl/SdlPresenter.h"

#include "engine/base/Log.h"
#include "engine/render/Framebuffer.h"

namespace engine {

SdlPresenter::~SdlPresenter() {
    Close();
}

void SdlPresenter::Close() {
    if (_texture != nullptr) {
        SDL_DestroyTexture(_texture);
        _texture = nullptr;
    }
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    _textureWidth = _textureHeight = 0;
    _uploaded = false;
}

Status SdlPresenter::Open(SDL_Window* window) {
    // No vsync: the frame pacer keeps the rate, and a display without vsync must not block.
    _renderer = SDL_CreateRenderer(window, -1, 0);
    if (_renderer == nullptr) {
        return Status::Failure(SDL_GetError());
    }
    return Done{};
}

bool SdlPresenter::OutputSize(int& width, int& height) const {
    return _renderer != nullptr && SDL_GetRendererOutputSize(_renderer, &width, &height) == 0;
}

void SdlPresenter::Present(const Framebuffer& framebuffer) {
    if (_renderer == nullptr) {
        return;
    }
    const int width = framebuffer.Width();
    const int height = framebuffer.Height();
    if (width > 0 && height > 0 &&
        (width != _textureWidth || height != _textureHeight || _texture == nullptr)) {
        if (_texture != nullptr) {
            SDL_DestroyTexture(_texture);
        }
        // RGBA32 is R, G, B, A in memory order on every endianness, as the framebuffer stores them.
        _texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (_texture == nullptr) {
            Log::Error(std::string("Cannot make the window's texture: ") + SDL_GetError());
            _textureWidth = _textureHeight = 0;
        } else {
            _textureWidth = width;
            _textureHeight = height;
            _uploaded = false;
        }
    }
    const bool hasImage =
        _texture != nullptr && width == _textureWidth && height == _textureHeight && width > 0;
    // A renderer that does not count its frames (number 0) is uploaded every time.
    if (hasImage &&
        (!_uploaded || framebuffer.FrameNumber() == 0 || framebuffer.FrameNumber() != _uploadedFrame)) {
        SDL_UpdateTexture(_texture, nullptr, framebuffer.Data(), framebuffer.Pitch());
        _uploadedFrame = framebuffer.FrameNumber();
        _uploaded = true;
        _stale = true;
    }
    if (!_stale) {
        // An idle frame: the window still shows this image.
        return;
    }
    _stale = !hasImage;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    if (hasImage) {
        SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
}

} // namespace engine
