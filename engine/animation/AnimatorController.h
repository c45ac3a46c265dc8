#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A condition of a transition: a trigger that is set (and is used up by the transition), or an integer
// parameter compared with a value.
struct AnimatorCondition {
    enum class Mode { Trigger, Equals, NotEquals, Greater, Less };

    Mode mode = Mode::Trigger;
    std::string parameter;
    int threshold = 0;

    static AnimatorCondition Trigger(std::string name) { return {Mode::Trigger, std::move(name), 0}; }
    static AnimatorCondition IntEquals(std::string name, int value) {
        return {Mode::Equals, std::move(name), value};
    }
};

// A move from one state (or, with an empty `from`, from any other state) to `to` once every condition
// holds. With `exitTime` it waits until the current clip reached its end (non-looping clips) or at least
// one full cycle (looping ones). A transition with neither conditions nor exit time never fires.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool exitTime = false;
};

// A named state playing a clip (none: the state holds whatever pose its objects have).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

// States and transitions, shared by the animators that play it. The first state added is the default
// state an animator enters on waking and on Rebind.
class AnimatorController {
public:
    // Returns false (and changes nothing) when a state of that name exists.
    bool AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1.0f);
    // Both named states must exist (an empty `from` means any state); returns false otherwise.
    bool AddTransition(AnimatorTransition transition);
    // The usual case: from `from` to `to` when `trigger` is set.
    bool AddTriggerTransition(std::string from, std::string to, std::string trigger);

    const AnimatorState* FindState(const std::string& name) const;
    const std::string& defaultState() const;
    const std::vector<AnimatorState>& states() const { return _states; }
    const std::vector<AnimatorTransition>& transitions() const { return _transitions; }

private:
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
};

} // namespace engine
