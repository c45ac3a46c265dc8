#pragma once

#include <functional>
#include <utility>

namespace engine {

// What a Task can co_await besides another Task. These are plain descriptions of the wait; the task's
// promise turns them into the actual suspension, so nothing else can be awaited inside a Task by
// mistake. Every wait resumes in a later frame, never in the frame it was awaited in.

// Resumes in the next frame's task phase.
struct NextFrame {};

// Resumes after the render phase of the current frame (of the next frame when awaited after it).
struct EndOfFrame {};

// Resumes in the first task phase of a later frame whose scaled time reached start + seconds.
struct WaitForSeconds {
    float seconds = 0.0f;
};

// As WaitForSeconds, on the unscaled clock (time scale has no effect).
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};

// Tested first in the next frame's task phase, then once per frame; resumes once it returns true.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

// Tested first in the next frame's task phase, then once per frame; resumes once it returns false.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

} // namespace engine
