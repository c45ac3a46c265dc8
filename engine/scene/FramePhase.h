#pragma once

namespace engine {

// The phases of one Engine::Step, in order.
enum class FramePhase {
    Time,       // time advances; a requested scene load is carried out
    Input,      // the backend's input for this frame is applied
    UIEvents,   // the UI event system dispatches pointer events
    Update,     // pending Start, then Update of components (container Tick hooks here)
    Tasks,      // tasks waiting for the next frame, seconds or a condition resume
    LateUpdate, // LateUpdate of components
    Layout,     // layout pass
    Render,     // render
    EndOfFrame, // tasks waiting for the end of the frame resume
    Destroy,    // objects passed to Destroy end
};

inline constexpr int FramePhaseCount = 10;

} // namespace engine
