/*
 * Feeds InputFeed from SDL events: Handle sorts an event by type to a handler, which converts its
 * position and reports mouse, key, scroll or touch changes. Mouse drags, wheel pinches and real
 * fingers all become touches whose ids come from one 64-bit mask, so they cannot collide. At most
 * one synthetic two-finger gesture runs at a time, held in _gesture and moved or ended by the
 * mouse, wheel and key handlers. EndFrame has to run after a frame's events, because ids given
 * back during the frame become free only there.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/input/InputFeed.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Left and right variants of a key share one engine key, as do Return and keypad Enter. A key
// without a mapping gives nullopt, which HandleKey drops.
std::optional<KeyCode> MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KeyCode::LeftControl;
    default:
        return std::nullopt;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the engine left 0, right 1, middle 2.
std::optional<int> MapButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

// One id per bit of the std::uint64_t masks; a larger value would shift past their width.
constexpr int MaxFingers = 64;

} // namespace

// Negative sizes become 0, which ToScreen reads as "size not known" and answers with a scale of 1
// instead of dividing by zero.
void SdlInput::SetWindowSize(int width, int height) {
    _windowWidth = std::max(width, 0);
    _windowHeight = std::max(height, 0);
}

// Scales by screen size over window size, then flips y. With a 540x960 window and a 1080x1920
// screen, window point (270, 240) becomes (540, 1920 - 480) = (540, 1440).
Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float scaleX = _windowWidth > 0 ? screenWidth / static_cast<float>(_windowWidth) : 1.0f;
    const float scaleY = _windowHeight > 0 ? screenHeight / static_cast<float>(_windowHeight) : 1.0f;
    return {windowX * scaleX, screenHeight - windowY * scaleY};
}

// Takes the lowest id whose bit is clear and marks it used. Ids lifted since the last EndFrame
// still have their bit set and are passed over. Returns -1 when all 64 are taken.
int SdlInput::AllocateFinger() {
    for (int id = 0; id < MaxFingers; ++id) {
        if ((_usedFingers & (std::uint64_t{1} << id)) == 0) {
            _usedFingers |= std::uint64_t{1} << id;
            return id;
        }
    }
    return -1;
}

// Only notes the id for EndFrame; it stays used until then. The range check lets StartGesture pass
// the -1 of a failed allocation.
void SdlInput::ReleaseFinger(int finger) {
    if (finger >= 0 && finger < MaxFingers) {
        _releasedFingers |= std::uint64_t{1} << finger;
    }
}

void SdlInput::Handle(const SDL_Event& event, double now) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can synthesise mouse events from touches and marks them with SDL_TOUCH_MOUSEID. They
        // are skipped here and below, since the same touch arrives as a finger event and would
        // otherwise count twice.
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            HandleMouseButton(event.button);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            HandleMouseMotion(event.motion);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            HandleWheel(event.wheel, now);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        InputFeed::AddText(event.text.text);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger);
        break;
    default:
        break;
    }
}

void SdlInput::EndFrame(double now) {
    // Ids are freed before the idle check: a wheel pinch that ends just below puts its ids in the
    // emptied mask, so they stay reserved until the next EndFrame.
    _usedFingers &= ~_releasedFingers;
    _releasedFingers = 0;
    if (_gesture == Gesture::WheelPinch && now - _lastWheel >= WheelPinchIdleSeconds) {
        EndGesture();
    }
}

void SdlInput::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    const auto mapped = MapButton(button.button);
    if (!mapped) {
        return;
    }
    const bool down = button.state == SDL_PRESSED;
    // The position is updated before the button, so the press or release is reported where it
    // happened even without a motion event before it.
    _mouse = ToScreen(static_cast<float>(button.x), static_cast<float>(button.y));
    InputFeed::SetMouse(_mouse);
    InputFeed::SetMouseButton(*mapped, down);
    if (down) {
        ++_pointerPresses;
    }
    if (*mapped == 0) {
        // No finger starts while a gesture runs, as it would be a third touch; the button state
        // above is still reported.
        if (down && _gesture == Gesture::None && !_mouseFinger) {
            const int finger = AllocateFinger();
            if (finger >= 0) {
                _mouseFinger = finger;
                InputFeed::AddTouch(finger, _mouse, TouchPhase::Began);
            }
        } else if (!down && _mouseFinger) {
            EndMouseFinger(false);
        }
        return;
    }
    // Only right (1) and middle (2) get this far, because left returned above.
    const Gesture gesture = *mapped == 1 ? Gesture::Pinch : Gesture::Pan;
    // The first of the two buttons wins: pressing the other during a pinch or pan changes nothing,
    // and only releasing the button that began the gesture ends it.
    if (down && _gesture != Gesture::Pinch && _gesture != Gesture::Pan) {
        // A finger already down would turn the gesture into three; it is taken away, not lifted, so
        // it does not count as a tap.
        if (_mouseFinger) {
            EndMouseFinger(true);
        }
        // A wheel pinch has to be ended first, since StartGesture overwrites the finger ids and
        // the old two touches would never be lifted.
        if (_gesture == Gesture::WheelPinch) {
            EndGesture();
        }
        StartGesture(gesture, _mouse);
    } else if (!down && _gesture == gesture) {
        EndGesture();
    }
}

void SdlInput::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    _mouse = ToScreen(static_cast<float>(motion.x), static_cast<float>(motion.y));
    InputFeed::SetMouse(_mouse);
    if (_mouseFinger) {
        InputFeed::AddTouch(*_mouseFinger, _mouse, TouchPhase::Moved);
    }
    if (_gesture == Gesture::Pinch || _gesture == Gesture::Pan) {
        MoveGesture(_mouse);
    }
}

void SdlInput::HandleWheel(const SDL_MouseWheelEvent& wheel, double now) {
    float x = wheel.preciseX;
    float y = wheel.preciseY;
    // A flipped wheel reports both axes with the opposite sign; negating them gives the same
    // direction as a normal one.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        x = -x;
        y = -y;
    }
    // Either source is enough: the flag follows the key events handled here, the modifier state is
    // SDL's own.
    const bool ctrl = _ctrlHeld || (SDL_GetModState() & KMOD_CTRL) != 0;
    if (!ctrl) {
        InputFeed::AddScroll({x, y});
        return;
    }
    if (_gesture == Gesture::Pinch || _gesture == Gesture::Pan || _mouseFinger) {
        return; // a button gesture is under way
    }
    // The first notch puts the fingers down at the starting spread. Later notches keep that
    // anchor, even if the pointer has moved since.
    if (_gesture == Gesture::None) {
        _wheelSpread = GestureHalfSpread;
        StartGesture(Gesture::WheelPinch, _mouse);
    }
    _lastWheel = now;
    // Each notch multiplies the spread, so zooming feels even at any size: from 60, one notch up
    // gives 66 and one down about 54.5. The lower limit keeps the two fingers from meeting.
    _wheelSpread = std::clamp(_wheelSpread * std::pow(WheelPinchStep, y), 8.0f, 2000.0f);
    FeedGestureFinger(0, _gestureAnchor + Vector2(_wheelSpread, 0.0f), TouchPhase::Moved);
    FeedGestureFinger(1, _gestureAnchor - Vector2(_wheelSpread, 0.0f), TouchPhase::Moved);
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    const bool down = key.state == SDL_PRESSED;
    // Ctrl is tracked before the repeat and mapping checks, so its release ends a wheel pinch at
    // once instead of waiting for the idle time.
    if (key.keysym.sym == SDLK_LCTRL || key.keysym.sym == SDLK_RCTRL) {
        _ctrlHeld = down;
        if (!down && _gesture == Gesture::WheelPinch) {
            EndGesture();
        }
    }
    // Auto-repeat is dropped, so holding a key counts as one press in _keyPresses.
    if (key.repeat != 0) {
        return;
    }
    const auto mapped = MapKey(key.keysym.sym);
    if (!mapped) {
        return;
    }
    if (down) {
        ++_keyPresses;
        InputFeed::PressKey(*mapped);
    } else {
        InputFeed::ReleaseKey(*mapped);
    }
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& finger) {
    // SDL gives finger positions as fractions of the window from 0 to 1 with y down, so they scale
    // straight to the screen and the window size is not needed.
    const Vector2 position{finger.x * static_cast<float>(Screen::width()),
                           static_cast<float>(Screen::height()) * (1.0f - finger.y)};
    const auto key = std::make_pair(finger.touchId, finger.fingerId);
    auto found = _touchFingers.find(key);
    if (finger.type == SDL_FINGERDOWN) {
        // A second down for a finger already known keeps its id instead of taking another.
        if (found == _touchFingers.end()) {
            const int id = AllocateFinger();
            if (id < 0) {
                return;
            }
            found = _touchFingers.emplace(key, id).first;
        }
        ++_pointerPresses;
        InputFeed::AddTouch(found->second, position, TouchPhase::Began);
        return;
    }
    // Moves and lifts of a finger that got no id, for example because all were taken, are ignored.
    if (found == _touchFingers.end()) {
        return;
    }
    if (finger.type == SDL_FINGERMOTION) {
        InputFeed::AddTouch(found->second, position, TouchPhase::Moved);
        return;
    }
    InputFeed::AddTouch(found->second, position, TouchPhase::Ended);
    ReleaseFinger(found->second);
    _touchFingers.erase(found);
}

// Needs two ids. If either is lacking, the other is given back and _gesture stays as it was.
void SdlInput::StartGesture(Gesture gesture, Vector2 anchor) {
    const int first = AllocateFinger();
    const int second = AllocateFinger();
    if (first < 0 || second < 0) {
        ReleaseFinger(first);
        ReleaseFinger(second);
        return;
    }
    _gesture = gesture;
    _gestureAnchor = anchor;
    _gestureFingers[0] = first;
    _gestureFingers[1] = second;
    const Vector2 offset{GestureHalfSpread, 0.0f};
    FeedGestureFinger(0, anchor + offset, TouchPhase::Began);
    FeedGestureFinger(1, anchor - offset, TouchPhase::Began);
}

// Works from the total drag since the press, not from the last step, so no error builds up. With
// the anchor at x 300 and a drag of 40 to the right, a pinch puts the fingers at 400 and 200, a
// pan at 400 and 280.
void SdlInput::MoveGesture(Vector2 pointer) {
    const Vector2 offset{GestureHalfSpread, 0.0f};
    const Vector2 moved = pointer - _gestureAnchor;
    FeedGestureFinger(0, _gestureAnchor + offset + moved, TouchPhase::Moved);
    FeedGestureFinger(1, _gestureAnchor - offset + (_gesture == Gesture::Pinch ? -moved : moved),
                      TouchPhase::Moved);
}

void SdlInput::EndGesture() {
    if (_gesture == Gesture::None) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        // Lifted where they last were, so the lift adds no movement.
        FeedGestureFinger(i, _gesturePositions[i], TouchPhase::Ended);
        ReleaseFinger(_gestureFingers[i]);
        _gestureFingers[i] = -1;
    }
    _gesture = Gesture::None;
}

// Remembers the position as well as feeding it, because EndGesture lifts the fingers from there.
void SdlInput::FeedGestureFinger(int index, Vector2 position, TouchPhase phase) {
    _gesturePositions[index] = position;
    InputFeed::AddTouch(_gestureFingers[index], position, phase);
}

// Requires _mouseFinger to be set; both callers check it. Clearing it means the later release of
// the left button finds no finger to lift.
void SdlInput::EndMouseFinger(bool canceled) {
    InputFeed::AddTouch(*_mouseFinger, _mouse, canceled ? TouchPhase::Canceled : TouchPhase::Ended);
    ReleaseFinger(*_mouseFinger);
    _mouseFinger.reset();
}

} // namespace engine
