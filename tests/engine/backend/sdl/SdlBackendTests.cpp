/*
 * Runs the SDL window and audio device on SDL's dummy drivers and checks what reaches the engine:
 * screen size, touches, quit, pause reports and mixer progress. Window and mouse events go through
 * SDL's own queue and take effect in the next StepFrame, so a test pushes, steps, then reads the
 * engine's static state. Where a dummy driver cannot be opened the test is skipped, not failed.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/backend/sdl/SdlAudioOutput.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/Screen.h"
#include "engine/render/Framebuffer.h"
#include "engine/testing/EngineHarness.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// SDL's own display-less drivers: a window without a display, audio into nothing at real pace.
class SdlBackendTest : public ::testing::Test {
protected:
    // The variables have to be set before SDL starts its video or audio, which a test does by
    // opening the backend or the output; the last argument 1 replaces values already in the
    // environment.
    SdlBackendTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The GL renderers would load the system's GL stack, whose allocations live for the process.
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }

    engine::testing::EngineHarness harness;
};

TEST_F(SdlBackendTest, WindowSizesTheScreenAndTurnsEventsIntoInputAndQuit) {
    auto opened = engine::SdlBackend::Open({.width = 270, .height = 480, .audio = false});
    if (!opened) {
        GTEST_SKIP() << "SDL's dummy video driver is not available: " << opened.error();
    }
    auto& backend = opened.value();
    EXPECT_EQ(engine::Screen::width(), 270);
    EXPECT_EQ(engine::Screen::height(), 480);

    engine::Framebuffer::Main().Resize(270, 480);
    engine::Framebuffer::Main().Clear(engine::Color32(200, 10, 10, 255));
    // The resize comes ahead of the click, so the click is converted with the new height: y = 400
    // - 80 = 320. With the old 480 it would be 400.
    SDL_SetWindowSize(backend->window(), 300, 400);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.x = 60;
    click.button.y = 80;
    SDL_PushEvent(&click);
    backend->StepFrame();
    EXPECT_EQ(engine::Screen::width(), 300) << "a resize reaches the screen";
    EXPECT_EQ(engine::Screen::height(), 400);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(60, 320));
    EXPECT_EQ(backend->frameCount(), 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    backend->StepFrame();
    EXPECT_TRUE(engine::Application::isQuitting()) << "closing the window asks the application to quit";
}

TEST_F(SdlBackendTest, AudioDevicePullsTheMixer) {
    engine::SdlAudioOutput output;
    if (const engine::Status opened = output.Open(); !opened) {
        GTEST_SKIP() << "SDL's dummy audio driver is not available: " << opened.error();
    }
    engine::AudioMixer& mixer = engine::AudioMixer::Shared();
    auto pcm = std::make_shared<engine::AudioPcm>();
    pcm->frequency = 8000;
    pcm->frames = 400; // 50 ms
    pcm->samples.assign(400, 0.5f);
    const auto voice = mixer.Start(pcm, {});
    // The device consumes the voice at real pace outside this thread, so the test has to poll. 50
    // ms of sound normally ends long before the 3 s limit, which stops a stalled device from
    // hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (mixer.IsActive(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(mixer.IsActive(voice)) << "the device's callback played the voice to its end";
    EXPECT_GT(mixer.sampleRate(), 0);
}

TEST_F(SdlBackendTest, LosingFocusOrMinimisingPausesTheApplication) {
    auto opened = engine::SdlBackend::Open({.width = 270, .height = 480, .audio = false});
    if (!opened) {
        GTEST_SKIP() << "SDL's dummy video driver is not available: " << opened.error();
    }
    auto& backend = opened.value();
    backend->StepFrame(); // whatever the driver sends on its own
    // Pause state set off by those events is cleared before the hook is added, so reports holds
    // just the changes caused by the steps.
    engine::ApplicationPause::ResetToDefaults();
    std::vector<bool> reports;
    // Writes into reports through a reference, so it is declared after the vector and destroyed
    // before it.
    engine::Subscription hook =
        engine::ApplicationPause::AddHook([&reports](bool paused) { reports.push_back(paused); });

    struct Step {
        Uint8 event;
        bool paused;
    };
    // Focus and minimising are separate: a window that gets the focus back while still minimised stays
    // in the background.
    const Step steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                          {SDL_WINDOWEVENT_MINIMIZED, true},    {SDL_WINDOWEVENT_FOCUS_LOST, true},
                          {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_RESTORED, false}};
    // Paused means unfocused or minimised. The six steps change that four times: the focus loss
    // while minimised and the focus gain after it report nothing.
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.event));
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = step.event;
        // Window events name their window; the id ties these to the backend's.
        event.window.windowID = SDL_GetWindowID(backend->window());
        SDL_PushEvent(&event);
        backend->StepFrame();
        EXPECT_EQ(engine::ApplicationPause::isPaused(), step.paused);
    }
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false})) << "one report per change";
    // The pause state is static and could otherwise carry over into the next test.
    engine::ApplicationPause::ResetToDefaults();
}

} // namespace
