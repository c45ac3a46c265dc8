#pragma once

#include "engine/backend/FramePacer.h"
#include "engine/backend/sdl/SdlAudioOutput.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlPresenter.h"
#include "engine/base/Result.h"
#include "engine/scene/Subscription.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The desktop window: SDL2 video, input and audio. Each frame pumps SDL's events into the engine's
// input, steps the engine by the real time elapsed, shows the framebuffer and waits for the next frame
// at Application::targetFrameRate (60 while it is -1). The window's drawable size is the Screen; a
// close of the window asks Application::Quit. While it exists, quit hooks end the engine.
class SdlBackend {
public:
    struct Options {
        std::string title = "Colouring Game";
        // A phone held upright; Tablet gives a 3:4 tablet. Shrunk to fit the display, aspect kept.
        int width = 540;
        int height = 960;
        bool resizable = true;
        // Open the audio device (the game runs silent when it cannot).
        bool audio = true;
    };
    static constexpr int TabletWidth = 768;
    static constexpr int TabletHeight = 1024;
    // The longest frame the engine is stepped by, so a stall does not leap game time.
    static constexpr float MaxDelta = 0.1f;

    // The reason instead when SDL's video or the window cannot start (no display).
    static Result<std::unique_ptr<SdlBackend>> Open(const Options& options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void StepFrame();
    int frameCount() const { return _frames; }
    const SdlInput& input() const { return _input; }
    bool hasAudio() const { return _audio.isOpen(); }
    SDL_Window* window() const { return _window; }

private:
    SdlBackend() = default;
    Status Start(const Options& options);
    void UpdateScreen();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // A phone app is paused while it is not in front: here, while the window is minimised or hidden,
    // or has lost the input focus (a window switch on a desktop).
    bool IsInBackground() const { return _minimized || !_focused; }
    double Now() const;

    SDL_Window* _window = nullptr;
    bool _videoStarted = false;
    bool _hooksInstalled = false;
    SdlPresenter _presenter;
    SdlAudioOutput _audio;
    SdlInput _input;
    std::optional<FramePacer> _pacer;
    int _pacedRate = 0;
    Uint64 _lastCounter = 0;
    int _frames = 0;
    bool _minimized = false;
    bool _focused = true;
    Subscription _quitHook;
};

} // namespace engine
