/*
 * Runs the engine in an SDL window. Start brings up video, window, presenter and audio in that
 * order, then installs the hooks. Each StepFrame turns SDL events into input, quit requests and
 * pause notices, measures the time since the last frame, steps the engine, presents the main
 * framebuffer and waits for the next frame to be due. The destructor undoes whatever part of Start
 * succeeded, guided by the flags and handles it set.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/PlatformFrameHooks.h"
#include "engine/base/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Screen.h"
#include "engine/render/Framebuffer.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float DefaultDpi = 96.0f;
constexpr int DefaultFrameRate = 60;

} // namespace

Result<std::unique_ptr<SdlBackend>> SdlBackend::Open(const Options& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (Status started = backend->Start(options); !started) {
        // Returning here destroys the half-started backend, and its destructor releases what Start
        // had already acquired.
        return Result<std::unique_ptr<SdlBackend>>::Failure(started.error());
    }
    return backend;
}

Status SdlBackend::Start(const Options& options) {
    // Touches come as finger events; SDL's mouse copies of them would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Status::Failure(SDL_GetError());
    }
    // Recorded at once, so a failure in any later step still shuts video down.
    _videoStarted = true;

    int width = std::max(options.width, 1);
    int height = std::max(options.height, 1);
    SDL_Rect usable{};
    // A window too large for the display shrinks by one factor on both sides, which keeps its
    // shape. For 1080x1920 on a usable 1920x960 the factor is min(1.78, 0.5) = 0.5, giving
    // 540x960. If the bounds cannot be read, the requested size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        const double scale =
            std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
        width = std::max(1, static_cast<int>(width * scale));
        height = std::max(1, static_cast<int>(height * scale));
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (_window == nullptr) {
        return Status::Failure(SDL_GetError());
    }
    if (Status presenter = _presenter.Open(_window); !presenter) {
        return presenter;
    }
    if (options.audio) {
        if (Status audio = _audio.Open(); !audio) {
            Log::Warning("No audio output (" + audio.error() + "): the game runs silent");
        }
    }
    // Needs the window and the presenter, and gives Screen its size before the first frame runs.
    UpdateScreen();
    SDL_StartTextInput();
    _quitHook = Application::AddQuitHook([] { Engine::Shutdown(); });
    PlatformFrameHooks::Install();
    // Set only once the hooks are in, because the destructor reads it to decide whether they are
    // its own to remove.
    _hooksInstalled = true;
    Clipboard::SetWriter([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    _lastCounter = SDL_GetPerformanceCounter();
    return Done{};
}

SdlBackend::~SdlBackend() {
    // A backend that failed to start leaves the hooks of whoever installed them alone.
    if (_hooksInstalled) {
        PlatformFrameHooks::Uninstall();
        _quitHook.Unsubscribe();
        Clipboard::SetWriter({});
    }
    // Closing the device ends the audio callback before the rest is torn down.
    _audio.Close();
    // The renderer goes before its window, and both before SDL.
    _presenter.Close();
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Quit();
    }
}

double SdlBackend::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::UpdateScreen() {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    int width = windowWidth;
    int height = windowHeight;
    // A high-DPI window can have more pixels than its size in window units, so the output size is
    // preferred. Both values are set again on failure, in case the call changed them.
    if (!_presenter.OutputSize(width, height)) {
        width = windowWidth;
        height = windowHeight;
    }
    Screen::SetSize(width, height);
    float dpi = DefaultDpi;
    const int display = SDL_GetWindowDisplayIndex(_window);
    float diagonal = 0.0f;
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f) {
        dpi = diagonal;
    }
    Screen::SetDpi(dpi);
    // A desktop window has no notch or rounded corners.
    Screen::ClearSafeArea();
    // Input gets the size in window units, not the output pixels given to Screen.
    _input.SetWindowSize(windowWidth, windowHeight);
}

// Minimizing and losing focus are tracked apart, since either can happen without the other. Each
// flag is updated before Notify, so IsInBackground is asked about the new state.
void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        _presenter.Invalidate();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        UpdateScreen();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        _minimized = true;
        ApplicationPause::Notify(IsInBackground());
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        _minimized = false;
        ApplicationPause::Notify(IsInBackground());
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _focused = false;
        ApplicationPause::Notify(IsInBackground());
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _focused = true;
        ApplicationPause::Notify(IsInBackground());
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Application::Quit();
        break;
    default:
        break;
    }
}

void SdlBackend::StepFrame() {
    InputFeed::BeginFrame();
    // One timestamp serves every event of this frame and the EndFrame call that closes its input.
    const double now = Now();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // Quitting does not cut the frame short: the remaining events, the step and the
            // present still run.
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
        } else {
            _input.Handle(event, now);
        }
    }
    _input.EndFrame(now);

    int rate = Application::targetFrameRate();
    if (rate <= 0) {
        rate = DefaultFrameRate;
    }
    // The pacer's interval is fixed when it is built, so a changed target rate needs a new one,
    // which also restarts its schedule from now.
    if (!_pacer || rate != _pacedRate) {
        _pacer.emplace(static_cast<double>(rate));
        _pacedRate = rate;
    }
    const Uint64 counter = SDL_GetPerformanceCounter();
    // The first frame has no predecessor to measure from, so it takes the nominal length, 1/60 s
    // at the default rate. Later deltas run from one counter reading to the next and so include
    // the pacer's sleep.
    float delta = _frames == 0 ? 1.0f / static_cast<float>(rate)
                               : static_cast<float>(static_cast<double>(counter - _lastCounter) /
                                                    static_cast<double>(SDL_GetPerformanceFrequency()));
    _lastCounter = counter;
    // The game's delta is capped so that a stall does not jump the animations; the realtime clock still
    // gets the whole frame.
    const float real = std::max(delta, 1e-4f);
    delta = std::clamp(delta, 1e-4f, MaxDelta);

    Engine::Step(delta, real);
    _presenter.Present(Framebuffer::Main());
    ++_frames;
    // Sleeping last means the next frame polls its events right after waking, so its input is
    // fresh.
    _pacer->Wait();
}

} // namespace engine
