/*
 * Keeps a toggle's state, its graphic and its group in step. Changes asked for from outside go
 * through Set, which applies the group's rule before it stores the value; the group then switches
 * its other members off directly through NotifyOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void Toggle::SetGraphic(Graphic* value) {
    _graphic = value;
    ShowGraphic();
}

// Leaves the old group before joining the new one; null only leaves. A toggle that is already on
// when it joins turns the others off.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->Unregister(this);
    }
    _group = group;
    if (group) {
        group->Register(this);
        if (_isOn) {
            group->NotifyOn(this);
        }
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.Get()) {
        g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0.0f, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) {
        return;
    }
    ToggleGroup* group = _group.Get();
    if (!value && group && !group->allowSwitchOff()) {
        // The last one on stays on.
        bool another = false;
        for (auto& t : group->_toggles) {
            another = another || (t && t.Get() != this && t->isOn());
        }
        if (!another) {
            return;
        }
    }
    // The state is stored before the group is told, so listeners of the toggles going off already
    // see this one on. Their events fire before this toggle's own.
    _isOn = value;
    if (value && group) {
        group->NotifyOn(this);
    }
    ShowGraphic();
    if (notify) {
        _onValueChanged.Invoke(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), Ref<Toggle>(toggle)) == _toggles.end()) {
        _toggles.emplace_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(_toggles, Ref<Toggle>(toggle));
}

void ToggleGroup::NotifyOn(Toggle* toggle) {
    // Works on a copy, since a listener may add or remove toggles during the loop. It writes _isOn
    // itself because Set could refuse to switch a toggle off.
    auto toggles = _toggles;
    for (auto& t : toggles) {
        if (Toggle* other = t.Get(); other && other != toggle && other->isOn()) {
            other->_isOn = false;
            other->ShowGraphic();
            other->_onValueChanged.Invoke(false);
        }
    }
}

} // namespace engine
