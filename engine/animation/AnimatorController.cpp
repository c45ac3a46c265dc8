/*
 * Builds the table of states and transitions that animators play. Both add methods check names
 * through FindState first, so states must go in before the transitions that refer to them, and a
 * refused add changes nothing.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

bool AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (FindState(name)) {
        return false;
    }
    _states.push_back({std::move(name), std::move(clip), speed});
    return true;
}

bool AnimatorController::AddTransition(AnimatorTransition transition) {
    if ((!transition.from.empty() && !FindState(transition.from)) || !FindState(transition.to)) {
        return false;
    }
    _transitions.push_back(std::move(transition));
    return true;
}

bool AnimatorController::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.conditions.push_back(AnimatorCondition::Trigger(std::move(trigger)));
    return AddTransition(std::move(transition));
}

// Compares names exactly, in the order of adding. The pointer leads into the vector, so a later
// AddState can leave it dangling.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& state : _states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const std::string& AnimatorController::defaultState() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return _states.empty() ? none : _states.front().name;
}

} // namespace engine
