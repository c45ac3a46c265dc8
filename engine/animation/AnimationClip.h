#pragma once

#include "engine/base/AnimationCurve.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Animator;

// What a track of a clip drives on its target object.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    // The z Euler angle in degrees; x and y keep their values.
    LocalEulerZ,
    // The colour of the target's SpriteRenderer, or else of its UI Graphic; a channel no track drives
    // keeps its value.
    ColorR,
    ColorG,
    ColorB,
    ColorA,
};

// One curve of a clip. `path` names the target below the animator's object in Transform::Find form
// ("", the animator's object itself; "Title/Glow" descends).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

// A call at a clip time, made with the animator that plays the clip (so one clip can serve several
// objects: the callback finds its component through the animator).
struct AnimationEvent {
    float time = 0.0f;
    std::function<void(Animator&)> callback;
};

// Keyframed tracks and timed events. Its length is the latest key or event time unless set. A looping
// clip starts over at its length; a clip that does not loop holds its last pose.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    void AddTrack(std::string path, AnimatedProperty property, AnimationCurve curve);
    // Events are kept sorted by time; of events at the same time the earlier added is called first.
    void AddEvent(float time, std::function<void(Animator&)> callback);

    // A positive value overrides the length taken from the keys and events.
    void SetLength(float length) { _length = length; }
    float length() const;
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    const std::vector<AnimationTrack>& tracks() const { return _tracks; }
    const std::vector<AnimationEvent>& events() const { return _events; }

private:
    std::string _name;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
    float _length = 0.0f;
    bool _loop = false;
};

} // namespace engine
