/*
 * Runs a state machine over a shared controller and poses the objects below its own. Requests such
 * as Play only record a pending state; Update enters it, or takes one transition, or else advances
 * the clip time. Entering a state resolves the track targets, applies the first pose and calls the
 * events at time 0. Event callbacks may play another state, swap the controller or destroy the
 * animator, so _stateChanges and a Ref to the animator tell the running code when to stop.
 */
#include "engine/animation/Animator.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {

// A frame may pass over more than one cycle of a short looping clip; events of at most this many
// whole cycles are called, so a long stall cannot turn into an unbounded burst of calls.
constexpr int MaxWholeCyclesPerUpdate = 1;

} // namespace

// Drops everything tied to the old controller and queues state 0, or nothing when there are no
// states. Triggers and integers keep their values. The raised change count stops an event pass
// that is calling this from a callback.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _stateIndex = -1;
    _stateName.clear();
    _stateTime = 0.0f;
    _bindings.clear();
    _pendingIndex = _controller && !_controller->states().empty() ? 0 : -1;
    ++_stateChanges;
}

// The set flag stays until a transition that uses it is taken or ResetTrigger clears it; setting
// it twice counts once.
void Animator::SetTrigger(std::string_view name) {
    auto it = _triggers.find(name);
    if (it == _triggers.end()) {
        _triggers.emplace(std::string(name), true);
    } else {
        it->second = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = _triggers.find(name);
    if (it != _triggers.end()) {
        it->second = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = _triggers.find(name);
    return it != _triggers.end() && it->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    auto it = _integers.find(name);
    if (it == _integers.end()) {
        _integers.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

// A parameter that was never set reads as 0, so an Equals condition with threshold 0 holds from
// the start.
int Animator::GetInteger(std::string_view name) const {
    auto it = _integers.find(name);
    return it == _integers.end() ? 0 : it->second;
}

void Animator::Rebind() {
    _pendingIndex = _controller && !_controller->states().empty() ? 0 : -1;
    ++_stateChanges;
}

// The state is entered in the next Update, not here, and a later call before then replaces the
// request. An unknown name returns false and leaves the current state running.
bool Animator::Play(std::string_view state) {
    if (!_controller) {
        return false;
    }
    const auto& states = _controller->states();
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) {
            _pendingIndex = static_cast<int>(i);
            ++_stateChanges;
            return true;
        }
    }
    return false;
}

// Counts cycles and is not wrapped: 5 seconds into a clip of length 2 gives 2.5.
float Animator::normalizedTime() const {
    const AnimatorState* state = CurrentState();
    if (!state || !state->clip) {
        return 0.0f;
    }
    const float length = state->clip->length();
    return length > 0.0f ? _stateTime / length : 0.0f;
}

void Animator::Awake() {
    // A state requested before Awake is kept; the first state is queued just when nothing is
    // entered or pending.
    if (_stateIndex < 0 && _pendingIndex < 0) {
        Rebind();
    }
}

void Animator::Update() {
    if (!_controller) {
        return;
    }
    const Ref<Animator> self(this);
    bool entered = false;
    if (_pendingIndex >= 0) {
        const int index = _pendingIndex;
        // Cleared before Enter, because an event callback in there may call Play, and that new
        // request must survive for the next update.
        _pendingIndex = -1;
        Enter(index);
        entered = true;
    }
    // Callbacks run by Enter may have destroyed this animator or removed its controller.
    if (!self || !_controller) {
        return;
    }
    // One transition per update; a state entered by it shows its first pose in this same update.
    const int transition = FindTransition();
    if (transition >= 0) {
        const AnimatorTransition& taken = _controller->transitions()[static_cast<size_t>(transition)];
        // The triggers are used up before the target is entered, so one set by a callback of the
        // new state is not lost. Integer parameters are left as they are.
        for (const AnimatorCondition& condition : taken.conditions) {
            if (condition.mode == AnimatorCondition::Mode::Trigger) {
                ResetTrigger(condition.parameter);
            }
        }
        // A copy, and the loop ends right after Enter, since a callback in there may replace the
        // controller that owns both the transition and the states.
        const std::string target = taken.to;
        const auto& states = _controller->states();
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == target) {
                Enter(static_cast<int>(i));
                break;
            }
        }
        return;
    }
    // A state entered in this update stays at time 0, so its first pose is not skipped by the
    // frame's delta.
    if (!entered) {
        Advance(Time::deltaTime());
    }
}

const AnimatorState* Animator::CurrentState() const {
    if (!_controller || _stateIndex < 0 || _stateIndex >= static_cast<int>(_controller->states().size())) {
        return nullptr;
    }
    return &_controller->states()[static_cast<size_t>(_stateIndex)];
}

// The change count is raised before the events are called, so FireEvents records the new value and
// any later difference means a callback asked for another state. The events come last because a
// callback may destroy the animator.
void Animator::Enter(int stateIndex) {
    _stateIndex = stateIndex;
    const AnimatorState* state = CurrentState();
    _stateName = state ? state->name : std::string();
    _stateTime = 0.0f;
    ++_stateChanges;
    BindTracks();
    Apply(0.0f);
    // The lower bound is exclusive, so -1 is what lets events at time 0 through.
    FireEvents(-1.0f, 0.0f);
}

// The first match in the controller's order wins. An empty from means any state but the target
// itself, which keeps such a transition from re-entering its own state over and over.
int Animator::FindTransition() const {
    const AnimatorState* state = CurrentState();
    if (!state) {
        return -1;
    }
    const auto& transitions = _controller->transitions();
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& transition = transitions[i];
        const bool fromHere =
            transition.from.empty() ? transition.to != state->name : transition.from == state->name;
        if (fromHere && ConditionsHold(transition)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // A transition with neither conditions nor an exit time would hold at once, so it is never
    // taken.
    if (transition.conditions.empty() && !transition.exitTime) {
        return false;
    }
    // The exit time is the full clip length. The state time does not wrap, so a looping clip
    // passes this after its first cycle; a state without a clip has length 0 and passes
    // immediately. Any conditions must hold as well.
    if (transition.exitTime) {
        const AnimatorState* state = CurrentState();
        const float length = state && state->clip ? state->clip->length() : 0.0f;
        if (_stateTime < length) {
            return false;
        }
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const int value = GetInteger(condition.parameter);
        bool holds = false;
        switch (condition.mode) {
        case AnimatorCondition::Mode::Trigger:
            holds = IsTriggerSet(condition.parameter);
            break;
        case AnimatorCondition::Mode::Equals:
            holds = value == condition.threshold;
            break;
        case AnimatorCondition::Mode::NotEquals:
            holds = value != condition.threshold;
            break;
        case AnimatorCondition::Mode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorCondition::Mode::Less:
            holds = value < condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    const AnimatorState* state = CurrentState();
    if (!state) {
        return;
    }
    const float previous = _stateTime;
    // Time never runs backwards: a negative speed holds the state where it is.
    _stateTime += std::max(0.0f, deltaTime * state->speed);
    if (!state->clip) {
        return;
    }
    // Keep the clip alive through the callbacks, whatever they do to the controller.
    const std::shared_ptr<const AnimationClip> clip = state->clip;
    const float length = clip->length();
    if (!clip->loop() || length <= 0.0f) {
        Apply(std::min(_stateTime, length));
        // Once the end has been reached, previous is no longer below length, so an event at the
        // very end is called once while the last pose is held.
        if (previous < length) {
            FireEvents(previous, std::min(_stateTime, length));
        }
        return;
    }
    // The pose is set before the events, so callbacks see the objects as they are at the new time.
    // With length 1, going from 0.75 to 1.25 applies the pose at 0.25, then calls the events in
    // (0.75, 1] and those from 0 up to 0.25.
    Apply(std::fmod(_stateTime, length));
    const float cycleStart = std::floor(previous / length);
    const float cycleEnd = std::floor(_stateTime / length);
    const float from = previous - cycleStart * length;
    const float to = _stateTime - cycleEnd * length;
    if (cycleEnd == cycleStart) {
        FireEvents(from, to);
        return;
    }
    // False means a callback changed the state or destroyed the animator, so no member may be
    // touched after it.
    if (!FireEvents(from, length)) {
        return;
    }
    // With length 1, a step from 0.5 to 3.25 passes over two whole cycles; the cap lets one of
    // them call its events, and the other is dropped.
    const int whole = std::min(static_cast<int>(cycleEnd - cycleStart) - 1, MaxWholeCyclesPerUpdate);
    for (int i = 0; i < whole; ++i) {
        if (!FireEvents(-1.0f, length)) {
            return;
        }
    }
    FireEvents(-1.0f, to);
}

void Animator::BindTracks() {
    _bindings.clear();
    const AnimatorState* state = CurrentState();
    if (!state || !state->clip) {
        return;
    }
    Transform* own = GetTransform();
    for (const AnimationTrack& track : state->clip->tracks()) {
        Binding binding;
        Transform* target = track.path.empty() ? own : own->Find(track.path);
        if (target) {
            binding.transform = target;
            binding.sprite = target->GetComponent<SpriteRenderer>();
            binding.graphic = target->GetComponent<Graphic>();
        }
        // A track without a target still gets an empty binding, because Apply pairs bindings with
        // tracks by index.
        _bindings.push_back(binding);
    }
}

void Animator::Apply(float time) {
    const AnimatorState* state = CurrentState();
    if (!state || !state->clip) {
        return;
    }
    const auto& tracks = state->clip->tracks();
    const size_t count = std::min(tracks.size(), _bindings.size());
    for (size_t i = 0; i < count; ++i) {
        // The target may have been destroyed since the state was entered; its track is then
        // skipped.
        Transform* transform = _bindings[i].transform.Get();
        if (!transform) {
            continue;
        }
        const float value = tracks[i].curve.Evaluate(time);
        switch (tracks[i].property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ: {
            Vector3 p = transform->localPosition();
            // The axis is the distance from the X enumerator, so X, Y and Z must stay adjacent and
            // in this order in the enum. LocalPositionZ gives 2 and writes p.z; the other two axes
            // keep the values just read.
            const auto axis =
                static_cast<int>(tracks[i].property) - static_cast<int>(AnimatedProperty::LocalPositionX);
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
            transform->SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ: {
            Vector3 s = transform->localScale();
            const auto axis =
                static_cast<int>(tracks[i].property) - static_cast<int>(AnimatedProperty::LocalScaleX);
            (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = value;
            transform->SetLocalScale(s);
            break;
        }
        case AnimatedProperty::LocalEulerZ: {
            Vector3 e = transform->localEulerAngles();
            e.z = value;
            transform->SetLocalEulerAngles(e);
            break;
        }
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: {
            SpriteRenderer* sprite = _bindings[i].sprite.Get();
            Graphic* graphic = sprite ? nullptr : _bindings[i].graphic.Get();
            if (!sprite && !graphic) {
                break;
            }
            Color c = sprite ? sprite->color() : graphic->color();
            const auto channel =
                static_cast<int>(tracks[i].property) - static_cast<int>(AnimatedProperty::ColorR);
            (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = value;
            if (sprite) {
                sprite->SetColor(c);
            } else {
                graphic->SetColor(c);
            }
            break;
        }
        }
    }
}

// Calls the events with from < time <= to, so adjoining steps neither repeat nor miss one. Returns
// false as soon as a callback has made the rest of the pass obsolete.
bool Animator::FireEvents(float from, float to) {
    const AnimatorState* state = CurrentState();
    if (!state || !state->clip) {
        return true;
    }
    // Holds the clip, and with it the event list being walked, even if a callback replaces the
    // controller.
    const std::shared_ptr<const AnimationClip> clip = state->clip;
    const Ref<Animator> self(this);
    const uint64_t entries = _stateChanges;
    const auto& events = clip->events();
    for (size_t i = 0; i < events.size(); ++i) {
        const float at = events[i].time;
        if (at <= from || at > to) {
            continue;
        }
        // A callback that throws is logged and does not keep the later events from being called.
        try {
            events[i].callback(*this);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Exception in animation event: ") + e.what());
        } catch (...) {
            Log::Exception("Exception in animation event: unknown exception");
        }
        // self is tested first, because _stateChanges is a member and cannot be read once the
        // animator is gone.
        if (!self || _stateChanges != entries) {
            return false;
        }
    }
    return true;
}

} // namespace engine
