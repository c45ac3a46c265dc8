#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control: a click flips it; `graphic` (the check mark) shows while on. In a ToggleGroup,
// turning one on turns the others off, and the last one on stays on unless the group allows
// switching off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    // Fires onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* value);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Event<bool>& onValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
    Event<bool> _onValueChanged;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }
    bool AnyTogglesOn() const;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyOn(Toggle* toggle);

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine
