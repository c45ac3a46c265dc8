#pragma once

#include "engine/base/Vector2.h"
#include "engine/input/Touch.h"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace engine {

// Turns SDL events into the engine's input (InputFeed). Window coordinates (y down) become screen
// pixels (y up) of the size Screen reports, so a framebuffer stretched over the window lines up with
// the pointer. The left mouse button is a finger, as on a phone; two-finger gestures on a desktop:
//   right-button drag   pinch: two fingers mirrored around the press point (drag right spreads them)
//   middle-button drag  two fingers moving together (a two-finger pan)
//   ctrl + wheel        pinch around the pointer; the fingers lift when ctrl is released or the wheel
//                       rests for WheelPinchIdleSeconds
// Real touch events map to the lowest free finger ids. Escape (and the Android back key) is the back
// key. Main thread only.
class SdlInput {
public:
    // Half the distance between the two fingers of a mouse gesture when it starts.
    static constexpr float GestureHalfSpread = 60.0f;
    static constexpr float WheelPinchStep = 1.1f;
    static constexpr double WheelPinchIdleSeconds = 0.3;

    // The window's size in the units of its mouse events.
    void SetWindowSize(int width, int height);

    // `now` is a monotonic time in seconds, for the wheel pinch.
    void Handle(const SDL_Event& event, double now);
    // Once a frame after the events: ends a resting wheel pinch, frees the ids of lifted fingers.
    void EndFrame(double now);

    // Presses of mouse buttons and fingers seen so far (a run summary and the window test read it).
    int pointerPresses() const { return _pointerPresses; }
    int keyPresses() const { return _keyPresses; }

private:
    enum class Gesture { None, Pinch, Pan, WheelPinch };

    Vector2 ToScreen(float windowX, float windowY) const;
    int AllocateFinger();
    void ReleaseFinger(int finger);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleWheel(const SDL_MouseWheelEvent& wheel, double now);
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void StartGesture(Gesture gesture, Vector2 anchor);
    void MoveGesture(Vector2 pointer);
    void EndGesture();
    void FeedGestureFinger(int index, Vector2 position, TouchPhase phase);
    void EndMouseFinger(bool canceled);

    int _windowWidth = 0;
    int _windowHeight = 0;
    Vector2 _mouse;
    bool _ctrlHeld = false;
    std::optional<int> _mouseFinger;
    Gesture _gesture = Gesture::None;
    int _gestureFingers[2] = {-1, -1};
    Vector2 _gesturePositions[2];
    Vector2 _gestureAnchor;
    float _wheelSpread = GestureHalfSpread;
    double _lastWheel = 0.0;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> _touchFingers;
    std::uint64_t _usedFingers = 0; // bit i: finger id i is down
    // Lifted this frame: free again from the next frame, so a lift and a new press of the same id
    // never meet in one frame.
    std::uint64_t _releasedFingers = 0;
    int _pointerPresses = 0;
    int _keyPresses = 0;
};

} // namespace engine
