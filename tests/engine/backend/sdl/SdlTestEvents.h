/*
 * Builds filled-in SDL_Event values for mouse, key and touch input, which a test can hand straight
 * to the code that handles events. Each helper starts from a zeroed event and sets only the fields
 * it needs, so window id, timestamp and key modifiers read as 0.
 */
#pragma once

#include <SDL.h>

// SDL events as the window system delivers them, for tests that feed the window backend by hand.
namespace sdltest {

inline SDL_Event MouseButton(Uint8 button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

inline SDL_Event Wheel(float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = y;
    event.wheel.y = static_cast<Sint32>(y);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return event;
}

inline SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    return event;
}

// x and y are in SDL's normalized 0 to 1 touch range, not pixels.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

} // namespace sdltest
