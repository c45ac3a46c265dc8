#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Graphic;
class SpriteRenderer;

// Plays the states of an AnimatorController on its object and the objects below it, in the update
// phase. Each update first takes at most one transition (in the order they were added; a state's own
// transitions and any-state ones alike), then advances the state's time by the scaled delta times its
// speed, applies the clip's tracks and calls the events passed over. Entering a state applies its clip
// at time 0 in that same update (events at 0 are called then).
//
// Parameters need no declaration: a trigger or integer never set reads as unset / 0. Triggers stay set
// until a transition uses them or ResetTrigger. State and parameters are kept while the object is off.
class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Back to the controller's default state at time 0 (applied at the next update); parameters stay.
    void Rebind();
    // Enters the named state at once (applied at the next update); false when it does not exist.
    bool Play(std::string_view state);

    // The state being played ("" before the first update or without a controller) and its time in
    // seconds from the state's start (not wrapped for looping clips).
    const std::string& currentState() const { return _stateName; }
    float stateTime() const { return _stateTime; }
    // Time over clip length; 0 without a clip or for a clip of length 0.
    float normalizedTime() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Binding {
        Ref<Transform> transform;
        Ref<SpriteRenderer> sprite;
        Ref<Graphic> graphic;
    };

    void Enter(int stateIndex);
    // The transition to take now, or -1.
    int FindTransition() const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Advance(float deltaTime);
    void Apply(float time);
    // Calls the events of the current clip in (from, to]; `from` below 0 includes events at 0. False
    // when a callback ended this pass (it changed or asked to change the state, or destroyed the animator).
    bool FireEvents(float from, float to);
    void BindTracks();
    const AnimatorState* CurrentState() const;

    std::shared_ptr<const AnimatorController> _controller;
    int _stateIndex = -1;
    int _pendingIndex = -1;
    std::string _stateName;
    float _stateTime = 0.0f;
    // Counts entries and requests to change the state, so an event callback that did either ends the
    // pass of events under way.
    uint64_t _stateChanges = 0;
    std::vector<Binding> _bindings;
    std::map<std::string, bool, std::less<>> _triggers;
    std::map<std::string, int, std::less<>> _integers;
};

} // namespace engine
